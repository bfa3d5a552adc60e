#pragma once
#include "App/Options.h"

namespace App {
// Assembles the game scene and runs it (a window, or headless). Returns the process exit code.
int RunGame(const Options& options);
}  // namespace App
