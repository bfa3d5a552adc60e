/*
 * Holds the identifier check, the log lines behind SaveRecord and LoadRecord, and the in-memory
 * store. The store maps an identifier to an optional record, where nullopt marks one that is
 * present but unreadable. Setting a record aside moves it out of the map into a list, which frees
 * the identifier for a later Save.
 */
#include "Engine/Storage/SaveSerializer.h"

#include "Engine/Log.h"

namespace Engine {

namespace Detail {
void ReportUnwritableRecord(std::string_view id, const char* what) {
    Log::Error("save \"" + std::string(id) + "\": the record cannot be encoded, not saved: " + what);
}

void ReportUnconvertibleRecord(std::string_view id, const char* what) {
    Log::Error("save \"" + std::string(id) + "\": the stored record does not fit, the default is used: " + what);
}
}  // namespace Detail

bool IsValidSaveId(std::string_view id) {
    // The empty test must come first, since front() is undefined on an empty view.
    if (id.empty() || id.size() > 64 || id.front() == '.') return false;
    // Plain range tests do not depend on the locale, and they refuse every byte of a non-ASCII
    // character.
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool Detail::CheckSaveId(std::string_view id) {
    if (IsValidSaveId(id)) return true;
    Log::Error("save: \"" + std::string(id) + "\" is not a valid save identifier");
    return false;
}

bool MemorySaveSerializer::Exists(std::string_view id) const { return records_.find(id) != records_.end(); }

bool MemorySaveSerializer::Save(std::string_view id, const nlohmann::json& record) {
    if (!Detail::CheckSaveId(id)) return false;
    if (failSaves_) {
        Log::Error("save \"" + std::string(id) + "\": cannot be written (failing on purpose)");
        return false;
    }
    records_[std::string(id)] = record;
    ++saveCount_;
    return true;
}

std::optional<nlohmann::json> MemorySaveSerializer::Load(std::string_view id) {
    if (!Detail::CheckSaveId(id)) return std::nullopt;
    const auto it = records_.find(id);
    if (it == records_.end()) return std::nullopt;
    // This tests the optional, not the JSON in it: a stored JSON null is still a readable record.
    if (!it->second) {
        Log::Error("save \"" + std::string(id) + "\": the record cannot be read; it is kept aside");
        SetAside(id);
        return std::nullopt;
    }
    return it->second;
}

bool MemorySaveSerializer::SetAside(std::string_view id) {
    const auto it = records_.find(id);
    if (it == records_.end()) return false;
    // Copied before the erase, which invalidates the iterator.
    asides_.push_back(it->second.value_or(nlohmann::json()));
    records_.erase(it);
    return true;
}

void MemorySaveSerializer::StoreUnreadable(std::string_view id) { records_[std::string(id)] = std::nullopt; }

}  // namespace Engine
