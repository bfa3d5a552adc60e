#include "App/Options.h"

#include <charconv>
#include <cstring>

namespace App {

std::string UsageText() {
    return "Usage: typebattle [options]\n"
           "  --headless        run without a window, with a fixed time step of 1/60 s\n"
           "  --frames N        frames to run in headless mode (default 600)\n"
           "  --assets DIR      read the game data from DIR instead of the installed assets\n"
           "  --help            show this text\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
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
