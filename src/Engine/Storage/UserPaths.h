#pragma once
// Where the player's own files live, following the XDG base directories:
//  data    $XDG_DATA_HOME/typebattle    (default ~/.local/share/typebattle): preferences and save files
//  config  $XDG_CONFIG_HOME/typebattle  (default ~/.config/typebattle): the settings override
// A relative XDG_* value is ignored, as the XDG rules ask. Tests pass directories of their own instead.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct UserPaths {
    std::filesystem::path dataDir;
    std::filesystem::path configDir;
};

// Reads an environment variable; nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
[[nodiscard]] std::optional<std::string> ProcessEnvironment(std::string_view name);

// Resolves both directories (creates nothing). Throws FatalError when neither XDG_* nor HOME is usable.
[[nodiscard]] UserPaths ResolveUserPaths(const EnvironmentLookup& env = ProcessEnvironment);

// Creates `dir` and its parents when missing. False with the reason in `error` when that failed.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace Engine
