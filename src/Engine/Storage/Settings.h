#pragma once
// The game's settings: assets/settings.json, each key optionally overridden by the player's own
// $XDG_CONFIG_HOME/typebattle/settings.json (see UserPaths.h). Both files are one JSON object of keys.
//
// Errors name the file and the key:
//  - the assets file missing, not JSON or not an object, or a value of the wrong type there: FatalError;
//  - the user file not JSON or not an object: logged, the whole file ignored; a value of the wrong type there:
//    logged, the assets value used.
// A value is never logged (settings hold the save password).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class Settings {
public:
    // Reads both files; `userFile` may be missing (no override) or empty.
    Settings(const std::filesystem::path& assetsFile, const std::filesystem::path& userFile);
    // From parsed objects, for tests. `assetsName` and `userName` are used in messages.
    Settings(nlohmann::json assets, std::string assetsName, nlohmann::json user = nlohmann::json::object(),
             std::string userName = "user settings");

    // nullopt when neither file holds the key.
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    [[nodiscard]] std::optional<int> GetInt(std::string_view key) const;
    [[nodiscard]] std::optional<float> GetFloat(std::string_view key) const;
    [[nodiscard]] std::optional<bool> GetBool(std::string_view key) const;

    // A string that must be there and not empty. An empty or non-text value in the user file is logged naming
    // that file and the assets value used; missing or empty in the assets file too: FatalError naming the key.
    [[nodiscard]] std::string RequireString(std::string_view key) const;

    // The file whose text GetString(key) gives (the user file when it holds one for the key), for messages.
    [[nodiscard]] const std::string& SourceOfString(std::string_view key) const;

private:
    enum class Kind { String, RequiredString, Int, Float, Bool };
    // The value of `key` of the given kind: from the user file when it holds a good one, else the assets file.
    [[nodiscard]] const nlohmann::json* Lookup(std::string_view key, Kind kind) const;

    nlohmann::json assets_ = nlohmann::json::object();
    nlohmann::json user_ = nlohmann::json::object();
    std::string assetsName_;
    std::string userName_;
};

}  // namespace Engine
