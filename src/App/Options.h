#pragma once
// Command line of the typebattle program.

#include <string>

namespace App {

struct Options {
    bool help = false;
    bool headless = false;  // no window: step the scene with a fixed time step and exit
    int frames = 600;       // frames to step in headless and screenshot mode
    std::string assetsDir;  // empty: the built-in assets folder
    std::string screenshot;  // PNG file: draw `frames` frames off-screen with the fixed step, save the last
    int width = 1280;        // window (or screenshot) size
    int height = 720;
    bool fullscreen = false;
    float autoplay = 0;      // > 0: a test harness that plays by itself at this many characters per second
    std::string sample;      // a sample scene of Samples.h to run instead of the game; empty: the game
};

// Fills `options`; on a bad argument returns false with a one-line message in `error`.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string UsageText();

}  // namespace App
