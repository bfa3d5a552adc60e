/*
 * Turns the command line into Options in two stages. CLI11 writes flags and plain strings straight
 * into the caller's Options, while size, frames and autoplay arrive as text in Parser and go
 * through the Parse functions, which return an empty string on success or the message to show.
 * ParseOptions then checks which options may be combined. The first failure ends the work, so
 * Options can be partly filled when it returns false.
 */
#include "App/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <CLI/CLI.hpp>

#include "App/Samples/Samples.h"

namespace App {
namespace {

// "WxH" with both sides whole numbers of at least 320x240 and at most 7680x4320.
std::string ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return "--size takes WIDTHxHEIGHT, like 1280x720, not \"" + text + "\"";
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    // Each side must be used up to its last character: "1280x720" splits at index 4, "1280x"
    // leaves an empty second range, which from_chars refuses, and "1280x720x2" stops at the second
    // x, short of the end.
    const auto a = std::from_chars(begin, mid, w);
    const auto b = std::from_chars(mid + 1, end, h);
    if (a.ec != std::errc{} || a.ptr != mid || b.ec != std::errc{} || b.ptr != end)
        return "--size takes WIDTHxHEIGHT, like 1280x720, not \"" + text + "\"";
    // The limits hold for each side on its own, so 240x320 is refused for its width although its
    // height would do.
    if (w < 320 || h < 240 || w > 7680 || h > 4320) return "--size must be between 320x240 and 7680x4320, not " + text;
    // Written only once both sides have passed, so a refused size leaves the earlier width and
    // height in place.
    width = w;
    height = h;
    return {};
}

constexpr int kMaxFrames = std::numeric_limits<int>::max();
constexpr double kMaxAutoplay = 1000;

// The options' own checks, so that a mistake is one short line saying what is allowed (the library's own range
// messages print the limits of the type, and a NaN passes its range check).
std::string ParseFrames(const std::string& text, int& frames) {
    int n = 0;
    // A number too large for int comes back as an error code, not as a wrapped value, and is
    // refused with the same message.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size() || n < 1 || n > kMaxFrames)
        return "--frames takes a whole number of frames from 1 to " + std::to_string(kMaxFrames) + ", not \"" + text + "\"";
    frames = n;
    return {};
}

std::string ParseAutoplay(const std::string& text, float& autoplay) {
    double cps = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cps);
    // from_chars also reads "inf" and "nan" as numbers; a NaN would slip through both comparisons,
    // so isfinite has to catch it. Exponents are fine: "1e3" gives 1000, just within the limit.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(cps) || cps <= 0 || cps > kMaxAutoplay)
        return "--autoplay takes characters per second, a number above 0 and at most 1000, not \"" + text + "\"";
    autoplay = static_cast<float>(cps);
    return {};
}

// CLI11 keeps references to the three strings here and to the caller's Options, so both must live
// until parsing is over.
struct Parser {
    CLI::App app{"Type Battle: a typing race game.", "typebattle"};
    std::string size;
    std::string frames;
    std::string autoplay;

    explicit Parser(Options& o) {
        app.set_help_flag();  // help is ours, so that it prints the same text as UsageText
        app.add_flag("-h,--help", o.help, "show this text");
        app.add_flag("--headless", o.headless, "run without a window, with a fixed time step of 1/60 s");
        app.add_option("--frames", frames, "frames to run in headless or screenshot mode (default 600)")->option_text("N");
        app.add_option("--screenshot", o.screenshot,
                       "draw --frames frames off-screen with the fixed time step and save the last as a PNG file")
            ->option_text("FILE");
        app.add_option("--size", size, "window or screenshot size (default 1280x720)")->option_text("WxH");
        app.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 switches)");
        app.add_option("--assets", o.assetsDir, "read the game data from DIR instead of the installed assets")
            ->option_text("DIR");
        app.add_option("--autoplay", autoplay,
                       "test harness: play by itself, typing the shown text at CPS characters per second (a few keys "
                       "wrong on purpose), printing one line per state change and round result")
            ->option_text("CPS");
        app.add_option("--sample", o.sample, "run a sample scene of the typing engine instead of the game: " + SampleNames())
            ->option_text("NAME");
        std::string samples = "Samples (--sample NAME):";
        // Descriptions line up in a column: a name of 10 characters gets 4 spaces, one of 14 or
        // more gets a single space.
        for (const SampleEntry& entry : Samples())
            samples += "\n  " + std::string(entry.name) + std::string(entry.name.size() < 14 ? 14 - entry.name.size() : 1, ' ') +
                       std::string(entry.description);
        app.footer(samples);
        // An unknown argument makes parse throw, so a mistyped option is reported and not ignored.
        app.allow_extras(false);
    }
};

}  // namespace

std::string UsageText() {
    // Nothing is parsed here; the local Options only gives the parser something to bind to.
    Options o;
    Parser p(o);
    return p.app.help();
}

// Help is an ordinary flag here and does not end parsing, so the other arguments are still checked
// and the caller has to look at options.help.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    Parser p(options);
    try {
        p.app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        // Keeps the first line alone, since callers are promised a one-line message.
        if (const std::size_t nl = error.find('\n'); nl != std::string::npos) error.resize(nl);
        return false;
    }
    if (!p.size.empty()) {
        error = ParseSize(p.size, options.width, options.height);
        if (!error.empty()) return false;
    }
    // The count tells whether the option was given at all; without it the default number of frames
    // stays.
    if (p.app.count("--frames") > 0) {
        error = ParseFrames(p.frames, options.frames);
        if (!error.empty()) return false;
    }
    if (p.app.count("--autoplay") > 0) {
        error = ParseAutoplay(p.autoplay, options.autoplay);
        if (!error.empty()) return false;
    }
    // Zero means autoplay was not asked for, which works because ParseAutoplay refuses zero and
    // below. The test has to follow that conversion.
    if (options.autoplay > 0 && !options.headless && options.screenshot.empty()) {
        error = "--autoplay is a test harness of the headless run and the screenshot mode (add --headless or --screenshot)";
        return false;
    }
    if (!options.sample.empty() && !FindSample(options.sample)) {
        error = "there is no sample \"" + options.sample + "\"; the samples are " + SampleNames();
        return false;
    }
    if (!options.sample.empty() && options.autoplay > 0) {
        error = "--autoplay plays the game, not a sample";
        return false;
    }
    if (options.headless && !options.screenshot.empty()) {
        error = "--screenshot draws the game and cannot be combined with --headless";
        return false;
    }
    return true;
}

}  // namespace App
