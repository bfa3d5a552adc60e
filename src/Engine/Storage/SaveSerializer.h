#pragma once
// The save-game serializer: whole records saved and loaded under a short identifier, encoded.
//
// Identifiers name files, so only letters, digits, '_', '-' and '.' are accepted (not first a '.', at most 64
// characters); any other identifier is a programmer mistake, logged, and answered with false / nullopt.
//
// A record whose content is found bad (damaged, truncated, written under another password, not a record) is
// never overwritten in place: Load logs it, moves it aside under a new name and answers nullopt, so the game
// starts from its default record and the player's old file stays on disk for recovery. A record that cannot
// be read at all (permissions, an I/O error) is not known to be bad: it stays in place, Load answers nullopt
// and Save refuses that identifier for the rest of the run (logged), so the next start finds it again.
//
// MemorySaveSerializer serves tests; EncryptedFileSaveSerializer is the game's.

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class ISaveSerializer {
public:
    virtual ~ISaveSerializer() = default;

    // True when a record (readable or not) is stored under `id`.
    [[nodiscard]] virtual bool Exists(std::string_view id) const = 0;
    // Replaces the record under `id`, atomically. False (logged) when it could not be written; the previous
    // record is then untouched.
    virtual bool Save(std::string_view id, const nlohmann::json& record) = 0;
    // The record under `id`; nullopt when there is none or it cannot be used (see above for what happens to it).
    [[nodiscard]] virtual std::optional<nlohmann::json> Load(std::string_view id) = 0;
    // Moves the record under `id` aside under a new name, so that the next Save does not destroy it. Used when
    // a record was read but its content does not fit the type the game expects. False when there was none.
    virtual bool SetAside(std::string_view id) = 0;
};

namespace Detail {
// IsValidSaveId, logging an error when it is not.
bool CheckSaveId(std::string_view id);
void ReportUnwritableRecord(std::string_view id, const char* what);
void ReportUnconvertibleRecord(std::string_view id, const char* what);
}  // namespace Detail

// Saves `value` through its nlohmann to_json. False (logged) when it cannot be converted or written.
template <class T>
bool SaveRecord(ISaveSerializer& serializer, std::string_view id, const T& value) {
    nlohmann::json record;
    try {
        record = value;
    } catch (const std::exception& e) {
        Detail::ReportUnwritableRecord(id, e.what());
        return false;
    }
    return serializer.Save(id, record);
}

// Loads the record under `id` through its nlohmann from_json. Gives `def` when there is no record, when it
// cannot be read, or when it does not convert (logged; that record is then set aside).
template <class T>
T LoadRecord(ISaveSerializer& serializer, std::string_view id, T def) {
    std::optional<nlohmann::json> record = serializer.Load(id);
    if (!record) return def;
    try {
        return record->template get<T>();
    } catch (const std::exception& e) {
        Detail::ReportUnconvertibleRecord(id, e.what());
        serializer.SetAside(id);
        return def;
    }
}

// True for an identifier the serializers accept (see above).
[[nodiscard]] bool IsValidSaveId(std::string_view id);

// Records in memory. StoreUnreadable lets a test stand in for a damaged file.
class MemorySaveSerializer : public ISaveSerializer {
public:
    [[nodiscard]] bool Exists(std::string_view id) const override;
    bool Save(std::string_view id, const nlohmann::json& record) override;
    [[nodiscard]] std::optional<nlohmann::json> Load(std::string_view id) override;
    bool SetAside(std::string_view id) override;

    // Puts an unreadable record under `id`: Exists answers true, Load moves it aside and answers nullopt.
    void StoreUnreadable(std::string_view id);
    // Makes every following Save fail, as a full disk would.
    void SetFailSaves(bool fail) { failSaves_ = fail; }

    [[nodiscard]] int SaveCount() const { return saveCount_; }
    // Records moved aside, oldest first (an unreadable one as null).
    [[nodiscard]] const std::vector<nlohmann::json>& SetAsideRecords() const { return asides_; }

private:
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> records_;  // nullopt: unreadable
    std::vector<nlohmann::json> asides_;
    int saveCount_ = 0;
    bool failSaves_ = false;
};

// One file per record, "<id>.save" in `directory` (created on the first Save). Each file is the record's JSON
// text under authenticated encryption: a key derived from `password` (Argon2id) with a random salt kept in the
// file's header, a fresh random nonce per write, and the header and identifier bound in as associated data,
// so a damaged file, a file copied to another identifier and a wrong password are all detected on Load.
// The password is never logged. When a file cannot be read, or an unusable one cannot be moved aside, that
// identifier is not written again during this run (Save answers false), so the file is never replaced.
class EncryptedFileSaveSerializer : public ISaveSerializer {
public:
    EncryptedFileSaveSerializer(std::filesystem::path directory, std::string password);
    ~EncryptedFileSaveSerializer() override;
    EncryptedFileSaveSerializer(const EncryptedFileSaveSerializer&) = delete;
    EncryptedFileSaveSerializer& operator=(const EncryptedFileSaveSerializer&) = delete;

    [[nodiscard]] bool Exists(std::string_view id) const override;
    bool Save(std::string_view id, const nlohmann::json& record) override;
    [[nodiscard]] std::optional<nlohmann::json> Load(std::string_view id) override;
    bool SetAside(std::string_view id) override;

    [[nodiscard]] std::filesystem::path FileFor(std::string_view id) const;
    // For a data folder that cannot be written: every Save answers false this run, and nothing is said about it.
    void RefuseSaves() { refused_ = true; }

    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kKeySize = 32;

private:
    using Salt = std::array<std::uint8_t, kSaltSize>;
    using Key = std::array<std::uint8_t, kKeySize>;

    // The key for `salt`, derived once and remembered (a derivation costs a few milliseconds on purpose).
    bool KeyFor(const Salt& salt, Key& key);
    void Forget();

    std::filesystem::path directory_;
    // Identifiers whose file could not be read, or not moved aside: not written this run, so it is not lost.
    std::set<std::string, std::less<>> blocked_;
    // Identifiers whose crash leftovers were cleared: once a run is enough, a save leaves none behind.
    std::set<std::string, std::less<>> swept_;
    std::string password_;
    bool haveKey_ = false;
    bool refused_ = false;  // see RefuseSaves
    Salt salt_{};  // the salt of the remembered key; new files are written under it
    Key key_{};
};

}  // namespace Engine
