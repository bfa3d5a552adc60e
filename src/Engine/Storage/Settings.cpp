/*
 * Loads two layers of JSON settings and answers typed queries, with the user's layer taking
 * precedence over the shipped one. Construction settles both layers as JSON objects; the getters
 * then go through Lookup, which checks one key's value on demand and converts nothing. A wrong
 * value therefore comes to light when its key is asked for, not at load. Faults in the user layer
 * are logged and passed over, while faults in the shipped layer throw.
 */
#include "Engine/Storage/Settings.h"

#include <cmath>
#include <limits>

#include "Engine/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonInt.h"
#include "Engine/Storage/JsonText.h"

namespace Engine {

Settings::Settings(const std::filesystem::path& assetsFile, const std::filesystem::path& userFile)
    : assetsName_(assetsFile.string()), userName_(userFile.string()) {
    std::string error;
    const auto text = ReadWholeFile(assetsFile, &error);
    if (!text) throw FatalError("settings " + assetsName_ + ": " + error);
    assets_ = ParseJsonText(*text);
    if (assets_.is_discarded() || !assets_.is_object())
        throw FatalError("settings " + assetsName_ + ": not a JSON object of settings");

    // With an error code, exists() reports a failed check as false instead of throwing, so an
    // unreachable user file counts as no override and user_ stays the empty object.
    std::error_code ec;
    if (userFile.empty() || !std::filesystem::exists(userFile, ec)) return;
    const auto userText = ReadWholeFile(userFile, &error);
    nlohmann::json user = userText ? ParseJsonText(*userText) : nlohmann::json();
    // This test must come first: after a failed read, `user` is only a null placeholder, and
    // `error` holds the reason.
    if (!userText) {
        Log::Error("settings " + userName_ + ": " + error + "; the file is ignored");
    } else if (user.is_discarded() || !user.is_object()) {
        Log::Error("settings " + userName_ + ": not a JSON object of settings; the file is ignored");
    } else {
        user_ = std::move(user);
    }
}

Settings::Settings(nlohmann::json assets, std::string assetsName, nlohmann::json user, std::string userName)
    : assets_(std::move(assets)), user_(std::move(user)), assetsName_(std::move(assetsName)),
      userName_(std::move(userName)) {
    if (!assets_.is_object()) throw FatalError("settings " + assetsName_ + ": not a JSON object of settings");
    if (!user_.is_object()) {
        Log::Error("settings " + userName_ + ": not a JSON object of settings; the file is ignored");
        // Keeps user_ an object, so later lookups simply find no override.
        user_ = nlohmann::json::object();
    }
}

// Returns a pointer into user_ or assets_, valid only while this object lives. With "5x" in the
// user layer and 5 in the assets, an Int lookup logs the first and returns the second. A JSON null
// counts as a present value of the wrong type, not as a missing key.
const nlohmann::json* Settings::Lookup(std::string_view key, Kind kind) const {
    const auto fits = [kind](const nlohmann::json& v) {
        switch (kind) {
            case Kind::String: return v.is_string();
            case Kind::RequiredString: return v.is_string() && !v.get_ref<const std::string&>().empty();
            case Kind::Int: return JsonToInt(v).has_value();
            // A number beyond the float range would come back as an infinity, or worse.
            case Kind::Float:
                // Compared as a double, before any narrowing: 1e39 is refused, while a whole
                // number such as 2 passes.
                return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
            case Kind::Bool: return v.is_boolean();
        }
        return false;
    };
    const char* expected = kind == Kind::String           ? "a text"
                           : kind == Kind::RequiredString ? "a text that is not empty"
                           : kind == Kind::Int            ? "a whole number"
                           : kind == Kind::Float ? "a number"
                                                 : "true or false";
    const std::string name(key);
    if (const auto it = user_.find(name); it != user_.end()) {
        // Returning here leaves the assets value unchecked, so a bad one there goes unnoticed
        // while the override is good.
        if (fits(*it)) return &*it;
        Log::Error("settings " + userName_ + ": \"" + name + "\" should be " + expected +
                   "; the value is ignored");
    }
    if (const auto it = assets_.find(name); it != assets_.end()) {
        if (fits(*it)) return &*it;
        throw FatalError("settings " + assetsName_ + ": \"" + name + "\" should be " + expected);
    }
    return nullptr;
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
    const nlohmann::json* v = Lookup(key, Kind::String);
    if (!v) return std::nullopt;
    return v->get<std::string>();
}

std::optional<int> Settings::GetInt(std::string_view key) const {
    const nlohmann::json* v = Lookup(key, Kind::Int);
    if (!v) return std::nullopt;
    return JsonToInt(*v);
}

std::optional<float> Settings::GetFloat(std::string_view key) const {
    const nlohmann::json* v = Lookup(key, Kind::Float);
    if (!v) return std::nullopt;
    return v->get<float>();
}

std::optional<bool> Settings::GetBool(std::string_view key) const {
    const nlohmann::json* v = Lookup(key, Kind::Bool);
    if (!v) return std::nullopt;
    return v->get<bool>();
}

std::string Settings::RequireString(std::string_view key) const {
    // An empty or wrongly typed value in the user's file is refused like any wrong value there (logged, naming
    // that file) and the shipped one is used; only the shipped file's own fault stops the game.
    const nlohmann::json* value = Lookup(key, Kind::RequiredString);
    // Reached when neither layer yields a value; an empty shipped text has already thrown inside
    // Lookup.
    if (!value) throw FatalError("settings " + assetsName_ + ": \"" + std::string(key) + "\" is missing or empty");
    return value->get<std::string>();
}

const std::string& Settings::SourceOfString(std::string_view key) const {
    const auto it = user_.find(key);
    // Applies the same test as Kind::String. The assets name is also the answer when neither layer
    // holds the key.
    return it != user_.end() && it->is_string() ? userName_ : assetsName_;
}

}  // namespace Engine
