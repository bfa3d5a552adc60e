// The command line: every option read into its field, and each mistake reported in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Options.h"

namespace {

// Takes the arguments by value because argv needs writable characters. The program's name goes in
// front, as in a real argv, and the pointers are taken only after that insert, which may move the
// strings.
bool Parse(std::vector<std::string> args, App::Options& o, std::string& error) {
    args.insert(args.begin(), "typebattle");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return App::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, EveryOptionReachesItsField) {
    App::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--screenshot", "a.png", "--frames", "12", "--size", "800x600", "--assets", "/d", "--fullscreen"}, o, error))
        << error;
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.assetsDir, "/d");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.headless);
    // A fresh Options, so the values below are the defaults of a headless run and not left over
    // from the first parse.
    App::Options h;
    ASSERT_TRUE(Parse({"--headless"}, h, error));
    EXPECT_TRUE(h.headless);
    EXPECT_EQ(h.frames, 600);
    EXPECT_EQ(h.width, 1280);
    // The harness plays the headless run and the screenshot mode alike.
    App::Options a;
    ASSERT_TRUE(Parse({"--screenshot", "a.png", "--autoplay", "6"}, a, error)) << error;
    EXPECT_FLOAT_EQ(a.autoplay, 6);
}

TEST(Options, MistakesAreOneClearLine) {
    // Three kinds of mistake: values that are malformed or missing ("800x" has no height), values
    // that are well formed but out of range ("10x10"), and options that do not go together, such
    // as --headless with --screenshot, or --autoplay with neither of them.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-1"}, {"--frames", "ten"}, {"--frames"}, {"--size", "800"}, {"--size", "800x"},
        {"--size", "10x10"}, {"--size", "800x600x2"}, {"--bogus"}, {"extra"}, {"--headless", "--screenshot", "a.png"},
        {"--screenshot", "a.png", "--frames", "0"}, {"--autoplay", "6"},
    };
    for (const auto& args : bad) {
        // Made anew for each case, so an error text from the case before cannot pass for this
        // one's.
        App::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Options, CountsAndRatesOutsideTheirRangeAreRefusedSayingWhatIsAllowed) {
    // Each case starts with --headless, so only the value can be at fault. "1e3" must not be read
    // as 1 with the rest dropped, and 99999999999 is more than a 32-bit int holds. "nan" and "inf"
    // are valid text for a floating-point parser, so they need a check of their own.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--headless", "--frames", "0"}, "--frames takes a whole number of frames from 1"},
        {{"--headless", "--frames", "-5"}, "--frames takes a whole number of frames from 1"},
        {{"--headless", "--frames", "1e3"}, "--frames takes a whole number of frames from 1"},
        {{"--headless", "--frames", "99999999999"}, "--frames takes a whole number of frames from 1"},
        {{"--headless", "--autoplay", "nan"}, "--autoplay takes characters per second"},
        {{"--headless", "--autoplay", "inf"}, "--autoplay takes characters per second"},
        {{"--headless", "--autoplay", "0"}, "--autoplay takes characters per second"},
        {{"--headless", "--autoplay", "-3"}, "--autoplay takes characters per second"},
        {{"--headless", "--autoplay", "fast"}, "--autoplay takes characters per second"},
    };
    for (const auto& c : cases) {
        App::Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[2];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 120u) << error;
    }
    // The other side of the limit: 1 is the lowest number of frames, and a rate may be below one
    // character per second.
    App::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "1", "--autoplay", "0.5"}, o, error)) << error;
    EXPECT_EQ(o.frames, 1);
    EXPECT_FLOAT_EQ(o.autoplay, 0.5f);
}

}  // namespace
