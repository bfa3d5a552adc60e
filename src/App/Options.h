#pragma once
// Command line of the typebattle program.

#include <string>

namespace App {

struct Options {
    bool help = false;
    bool headless = false;  // no window: step the scene with a fixed time step and exit
    int frames = 600;       // frames to step in headless mode
    std::string assetsDir;  // empty: the built-in assets folder
    float autoplay = 0;     // > 0: headless test harness that plays by itself at this many characters per second
};

// Fills `options`; on a bad argument returns false with a message in `error`.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string UsageText();

}  // namespace App
