// typebattle: the game's entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "App/Options.h"
#include "App/GameApp.h"

// Bad arguments exit with 2 and a help request with 0, both before RunGame is reached; otherwise
// the exit code is whatever RunGuarded returns for the run.
int main(int argc, char** argv) {
    App::Options options;
    std::string error;
    if (!App::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "typebattle: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    return App::RunGuarded([&options] { return App::RunGame(options); });
}
