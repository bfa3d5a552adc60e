#pragma once
// The localization table reader: a table of texts by key, one column per language, read from a CSV file
// (RFC 4180: comma-separated, fields with commas, quotes or line breaks quoted, quotes doubled inside).
// The first row names the columns; "Key", "Russian" and "English" must be among them, in any order.
//
// Lookup rules (every text the game shows from the table goes through Get):
//  1. With no table loaded, the first lookup loads the table "Localization" from the tables folder given to
//     the constructor. Until a language is set the language is English.
//  2. Current language English: the key's English text, unchanged, also when empty.
//  3. Another language: its text when not empty; otherwise a warning is logged and the English text is
//     returned, or the key itself when the row has no English cell.
//  4. A key the table does not hold: an error naming the key is logged and Get yields nothing.
//  Keys match exactly, letter case included.
//
// Bad input: a row that cannot be parsed, has more cells than the header, an empty key or a key already
// defined is reported as an error naming the file and the line where the row starts, and skipped; the rest
// of the file is kept. A file that cannot be read or lacks a required column leaves the loaded table as it was.
//
// Main thread only. Handlers of LanguageChanged run inside SetLanguage.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Signal.h"

namespace Engine {

class LocalizationTable {
public:
    static constexpr std::string_view kDefaultTableName = "Localization";
    static constexpr std::string_view kKeyColumn = "Key";
    static constexpr std::string_view kEnglish = "English";
    static constexpr std::string_view kRussian = "Russian";

    // tablesDir: the folder where a table named N is the file N.csv (empty: tables are loaded only by path).
    explicit LocalizationTable(std::filesystem::path tablesDir = {});
    LocalizationTable(const LocalizationTable&) = delete;
    LocalizationTable& operator=(const LocalizationTable&) = delete;

    // Reads the table from a file, replacing the loaded one. False when the file cannot be read or lacks a
    // required column (the loaded table stays); malformed rows are skipped and reported, and do not make
    // the load fail.
    bool Load(const std::filesystem::path& csv);
    // Loads <tablesDir>/<name>.csv.
    bool LoadTable(std::string_view name);
    // Parses CSV text; `sourceName` names it in error messages. Same rules as Load.
    bool LoadFromString(std::string_view csvText, std::string_view sourceName);
    [[nodiscard]] bool IsLoaded() const { return loaded_; }

    // Sets the language by column name ("Russian", "English") and raises LanguageChanged. A name that is not
    // a language column of the loaded table is refused with an error (false, language unchanged). With no
    // table loaded yet the name must be one of the two required languages.
    bool SetLanguage(std::string_view name);
    [[nodiscard]] std::string CurrentLanguage() const { return language_; }

    // The lookup of the rules above.
    [[nodiscard]] std::optional<std::string> Get(std::string_view key);
    // The lookup's text used as a format string: "{0}", "{1}", ... are replaced by the arguments in order.
    [[nodiscard]] std::optional<std::string> Get(std::string_view key, const std::vector<std::string>& args);

    // Raised after every accepted SetLanguage. Keep the returned Subscription as long as the handler may run.
    [[nodiscard]] Signal<>& LanguageChanged() { return languageChanged_; }

    // Read access to the raw table, for content checks: keys in file order, language columns in header
    // order, and a cell (nothing when the key is unknown or its row has no cell in that column).
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] const std::vector<std::string>& Languages() const { return languages_; }
    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> Cell(std::string_view key, std::string_view language) const;

private:
    struct Row {
        std::string key;
        std::vector<std::optional<std::string>> cells;  // by language index; nullopt: the row ended earlier
    };
    [[nodiscard]] const Row* FindRow(std::string_view key) const;
    [[nodiscard]] int LanguageIndex(std::string_view name) const;
    void EnsureLoaded();

    std::filesystem::path tablesDir_;
    bool loaded_ = false;
    bool autoLoadTried_ = false;
    std::string language_{kEnglish};
    std::vector<std::string> languages_;  // language columns in header order
    std::vector<Row> rows_;               // file order
    std::unordered_map<std::string, std::size_t> index_;
    Signal<> languageChanged_;
};

}  // namespace Engine
