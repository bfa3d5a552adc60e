/*
 * Turns environment values into the two per-user folders, and creates a folder on request.
 * Resolving only computes paths: BaseDirectory picks a base for each folder through the lookup it
 * is given, and the game's own name is appended. EnsureDirectory is the one step that changes the
 * disk, and it reports failure by its result.
 */
#include "Engine/Storage/UserPaths.h"

#include <cstdlib>
#include <system_error>

#include "Engine/Log.h"

namespace Engine {

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

namespace {
// $variable when it is an absolute path, else $HOME/fallback.
std::filesystem::path BaseDirectory(const EnvironmentLookup& env, std::string_view variable,
                                    std::string_view fallback) {
    // A variable set to an empty text counts as unset, without a warning.
    if (const auto value = env(variable); value && !value->empty()) {
        const std::filesystem::path path(*value);
        if (path.is_absolute()) return path;
        Log::Warning(std::string(variable) + " is not an absolute path and is ignored");
    }
    // HOME is asked for only when the variable gave no path, so it may be unset while both XDG
    // variables are good.
    const auto home = env("HOME");
    if (!home || home->empty() || !std::filesystem::path(*home).is_absolute())
        throw FatalError("cannot find the user's folders: neither " + std::string(variable) +
                         " nor HOME is set to an absolute path");
    return std::filesystem::path(*home) / fallback;
}
}  // namespace

UserPaths ResolveUserPaths(const EnvironmentLookup& env) {
    UserPaths paths;
    // With only HOME=/home/u set, this gives /home/u/.local/share/typebattle.
    paths.dataDir = BaseDirectory(env, "XDG_DATA_HOME", ".local/share") / "typebattle";
    paths.configDir = BaseDirectory(env, "XDG_CONFIG_HOME", ".config") / "typebattle";
    return paths;
}

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // Error-code forms only: this runs inside a purchase's save, where a throw would leave the purchase half done.
    std::filesystem::create_directories(dir, ec);
    std::error_code isDirError;
    // The folder is tested again instead of trusting the result of create_directories, which is
    // also false when nothing had to be created. The second error code keeps the creation error
    // intact for the message.
    if (ec || !std::filesystem::is_directory(dir, isDirError)) {
        if (error) *error = "cannot create the folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace Engine
