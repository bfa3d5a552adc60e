#pragma once
// Where the game's data lives when --assets does not say: beside the executable first, as `cmake --install`
// lays it out (<prefix>/bin/typebattle and <prefix>/share/typebattle/), so that an installed or moved copy
// starts; then the source tree the program was built from, for a build that is run where it was built.

#include <filesystem>

namespace App {

// The installed layout's assets folder for an executable at `executable`: <its folder>/../share/typebattle.
[[nodiscard]] std::filesystem::path InstalledAssetsDir(const std::filesystem::path& executable);

// The first of the installed folder (for `executable`) and `sourceTreeDir` that holds the game's settings.json;
// `sourceTreeDir` when neither does (the game then reports the missing file by name).
[[nodiscard]] std::filesystem::path FindAssetsDir(const std::filesystem::path& executable,
                                                  const std::filesystem::path& sourceTreeDir);

// This process's executable (from /proc/self/exe); empty when it cannot be told.
[[nodiscard]] std::filesystem::path CurrentExecutable();

}  // namespace App
