#pragma once
// The small persistent key-value store of player preferences: integers, numbers and strings.
//
// Each key holds one value of one type; setting a key with another type replaces it. Reading a key that is
// missing or holds another type gives the caller's default (an integer key read as a number gives the default
// too: the store never converts). A number that is not finite is refused (logged; the key keeps its value).
// Changes live in memory until Save() writes them all at once.
//
// MemoryPreferenceStore serves tests; FilePreferenceStore is the game's, persisted in one file in the user
// data directory (see UserPaths.h), written atomically so that a crash leaves the old or the new file.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0) const;
    void SetFloat(std::string_view key, float value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string def = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    [[nodiscard]] bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { Erase(key); }
    virtual void DeleteAll() = 0;

    // Writes every value to lasting storage (a no-op for the in-memory store). Failures are logged; the values
    // stay in memory and the next Save tries again.
    virtual void Save() = 0;

protected:
    // The value under `key`, or null. The pointer is valid until the next change.
    [[nodiscard]] virtual const PreferenceValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, PreferenceValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
};

// Values in memory only. Counts the Save calls so tests can see when a component flushed.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    void DeleteAll() override { values_.clear(); }
    void Save() override { ++saveCount_; }

    [[nodiscard]] int SaveCount() const { return saveCount_; }
    [[nodiscard]] const PreferenceMap& Values() const { return values_; }

protected:
    [[nodiscard]] const PreferenceValue* Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

private:
    PreferenceMap values_;
    int saveCount_ = 0;
};

// Values in memory, loaded from `file` at construction and written back by Save() when something changed.
// The file's directory is created on the first Save. A file that exists but cannot be read (not our format,
// damaged) is logged, moved aside under a new name (nothing the player had is overwritten) and the store
// starts empty; single entries of an unknown type are logged and skipped (the file is kept aside as well, and
// the entries that were good are written back under the file's name at once).
// A file that exists but cannot be opened at all (permissions) is left alone and not replaced this run. A save
// that fails (no space, an I/O error) leaves the file as it was, is logged once and is tried again at the next
// Save.
class FilePreferenceStore : public IPreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path file);

    void DeleteAll() override;
    void Save() override;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    // For a data folder that cannot be written: nothing is written this run, and nothing said about it.
    void RefuseSaves() { refused_ = true; }

    // The file's text for a set of values (also used by the tests to write files of their own).
    [[nodiscard]] static std::string Encode(const PreferenceMap& values);

protected:
    [[nodiscard]] const PreferenceValue* Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

private:
    void LoadFile();

    std::filesystem::path file_;
    PreferenceMap values_;
    bool dirty_ = false;
    bool writable_ = true;  // false when the file exists but could not be read: it is not replaced then
    bool failing_ = false;  // the last save failed (told once)
    bool refused_ = false;  // see RefuseSaves
};

}  // namespace Engine
