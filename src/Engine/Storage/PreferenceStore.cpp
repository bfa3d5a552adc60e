#include "Engine/Storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonInt.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/UserPaths.h"

namespace Engine {

int IPreferenceStore::GetInt(std::string_view key, int def) const {
    const PreferenceValue* value = Find(key);
    const int* typed = value ? std::get_if<int>(value) : nullptr;
    return typed ? *typed : def;
}

void IPreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

float IPreferenceStore::GetFloat(std::string_view key, float def) const {
    const PreferenceValue* value = Find(key);
    const float* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : def;
}

void IPreferenceStore::SetFloat(std::string_view key, float value) {
    // The file holds finite numbers only; a NaN or infinity would read back as a damaged entry.
    if (!std::isfinite(value)) {
        Log::Error("preferences: \"" + std::string(key) + "\" not set: the number is not finite");
        return;
    }
    Put(key, value);
}

std::string IPreferenceStore::GetString(std::string_view key, std::string def) const {
    const PreferenceValue* value = Find(key);
    const std::string* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : def;
}

void IPreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

namespace {
const PreferenceValue* FindIn(const PreferenceMap& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Returns true when the map changed.
bool PutIn(PreferenceMap& values, std::string_view key, PreferenceValue value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
        return true;
    }
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

bool EraseIn(PreferenceMap& values, std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}
}  // namespace

const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const { return FindIn(values_, key); }
void MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) { PutIn(values_, key, std::move(value)); }
void MemoryPreferenceStore::Erase(std::string_view key) { EraseIn(values_, key); }

const PreferenceValue* FilePreferenceStore::Find(std::string_view key) const { return FindIn(values_, key); }

void FilePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    dirty_ = PutIn(values_, key, std::move(value)) || dirty_;
}

void FilePreferenceStore::Erase(std::string_view key) { dirty_ = EraseIn(values_, key) || dirty_; }

void FilePreferenceStore::DeleteAll() {
    dirty_ = dirty_ || !values_.empty();
    values_.clear();
}

namespace {
constexpr const char* kFormat = "typebattle-preferences";
constexpr int kVersion = 1;
}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : file_(std::move(file)) { LoadFile(); }

std::string FilePreferenceStore::Encode(const PreferenceMap& values) {
    // Types survive the round trip: an integer is written without a point, a number always with one.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            entries[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entries[key] = static_cast<double>(*f);
        } else {
            entries[key] = std::get<std::string>(value);
        }
    }
    const nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}};
    // Replacement of invalid UTF-8 keeps a bad string from making the whole file unwritable.
    return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void FilePreferenceStore::LoadFile() {
    RemoveStaleTemporaries(file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;

    const std::string where = "preferences " + file_.string();
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(file_, &error);
    if (!text) {
        // Unreadable now (permissions, I/O): leave the file alone rather than replace it at the next Save.
        Log::Error(where + ": " + error + "; the defaults are used and the file is not written this run");
        writable_ = false;
        return;
    }
    const nlohmann::json doc = ParseJsonText(*text);
    // Every member is checked for its type before it is read: a "format" that is a number must not throw.
    const auto member = [&doc](const char* name) -> const nlohmann::json* {
        const auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    const nlohmann::json* format = doc.is_object() ? member("format") : nullptr;
    const nlohmann::json* values = doc.is_object() ? member("values") : nullptr;
    const bool ours = format && format->is_string() && format->get_ref<const std::string&>() == kFormat &&
                      values && values->is_object();
    bool damaged = !ours;
    if (ours) {
        for (const auto& [key, v] : values->items()) {
            if (const std::optional<int> i = JsonToInt(v)) {
                values_.emplace(key, *i);
            } else if (v.is_number_float() && std::isfinite(v.get<double>()) &&
                       std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()) {
                values_.emplace(key, static_cast<float>(v.get<double>()));
            } else if (v.is_string()) {
                values_.emplace(key, v.get<std::string>());
            } else {
                Log::Error(where + ": the value of \"" + key + "\" is not an integer, number or text; skipped");
                damaged = true;
            }
        }
    } else {
        Log::Error(where + ": not a preferences file (damaged?); the defaults are used");
    }
    if (!damaged) return;
    // Keep what the player had for recovery, and write the good values back at once: waiting for the quit
    // would leave no preferences at all after a kill or a full disk, and the next start would use the defaults.
    if (const auto aside = MoveFileAside(file_, &error)) {
        Log::Error(where + ": the old file is kept as " + aside->string());
        dirty_ = !values_.empty();
        Save();
    } else {
        Log::Error(where + ": " + error);
    }
}

void FilePreferenceStore::Save() {
    if (!dirty_ || refused_) return;
    if (!writable_) {
        Log::Error("preferences not saved: " + file_.string() + " could not be read at start");
        return;
    }
    std::string error;
    if (!EnsureDirectory(file_.parent_path(), &error) || !WriteFileAtomically(file_, Encode(values_), &error)) {
        // A full disk or an I/O error: the file on disk is untouched and the values stay in memory. Said once,
        // not at every try (the game tries every second while something is unsaved).
        if (!failing_) Log::Error("preferences not saved: " + error + "; the file is kept and saving is tried again");
        failing_ = true;
        return;
    }
    if (failing_) Log::Warning("preferences saved again to " + file_.string());
    failing_ = false;
    dirty_ = false;
}

}  // namespace Engine
