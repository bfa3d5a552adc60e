#include "App/Options.h"

#include <charconv>
#include <cstring>

namespace App {

std::string UsageText() {
    return "Usage: typebattle [options]\n"
           "  --headless        run without a window, with a fixed time step of 1/60 s\n"
           "  --frames N        frames to run in headless mode (default 600)\n"
           "  --assets DIR      read the game data from DIR instead of the installed assets\n"
           "  --autoplay CPS    with --headless: a test harness that plays by itself, typing the shown text at\n"
           "                    CPS characters per second (a few keys wrong on purpose), and prints one line\n"
           "                    per state change and round result\n"
           "  --help            show this text\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            float cps = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), cps);
            if (ec != std::errc{} || end != value.data() + value.size() || !(cps > 0) || cps > 1000) {
                error = "--autoplay takes a typing rate in characters per second (above 0, at most 1000), not \"" + value + "\"";
                return false;
            }
            options.autoplay = cps;
        } else if (arg == "--frames" || arg == "--assets") {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (arg == "--assets") {
                options.assetsDir = value;
                continue;
            }
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc{} || end != value.data() + value.size() || n < 0) {
                error = "--frames takes a whole number of frames, not \"" + value + "\"";
                return false;
            }
            options.frames = n;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace App
