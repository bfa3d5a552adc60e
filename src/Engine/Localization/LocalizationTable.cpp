/*
 * Holds translated texts by key and answers lookups in the current language, falling back to
 * English. Files and named tables all pass through LoadFromString, which parses into local
 * containers and replaces the members only once the header has been accepted. Rows keep their file
 * order, while an index maps each key to its row position. The first Get loads the default table
 * if nothing has been loaded yet; the const queries never trigger a load.
 */
#include "Engine/Localization/LocalizationTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Log.h"
#include "Engine/Localization/CsvReader.h"
#include "Engine/Text/Format.h"

namespace Engine {

LocalizationTable::LocalizationTable(std::filesystem::path tablesDir) : tablesDir_(std::move(tablesDir)) {}

bool LocalizationTable::Load(const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot read " + csv.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("Localization: read error in " + csv.string());
        return false;
    }
    return LoadFromString(text.str(), csv.string());
}

bool LocalizationTable::LoadTable(std::string_view name) {
    if (tablesDir_.empty()) {
        Log::Error("Localization: no tables folder to load \"" + std::string(name) + "\" from");
        return false;
    }
    return Load(tablesDir_ / (std::string(name) + ".csv"));
}

// A bad header rejects the whole table and leaves the previous one in place, whereas a bad row is
// logged and skipped. The result can therefore be true even when some rows were dropped, or when
// no data rows exist at all.
bool LocalizationTable::LoadFromString(std::string_view csvText, std::string_view sourceName) {
    const std::string source(sourceName);
    CsvReader reader(csvText);
    CsvRecord record;
    auto reportRow = [&](int line, const std::string& why) {
        Log::Error("Localization: " + source + ":" + std::to_string(line) + ": " + why + "; row skipped");
    };

    // Header: the first record that is not blank.
    std::vector<std::string> header;
    while (reader.Next(record)) {
        if (!record.error.empty()) {
            Log::Error("Localization: " + source + ":" + std::to_string(record.line) + ": " + record.error +
                       " in the header; table not loaded");
            return false;
        }
        if (record.IsBlank()) continue;
        header = std::move(record.fields);
        break;
    }
    int keyColumn = -1;
    std::vector<std::string> languages;
    // Maps each header column to a language slot, with -1 for columns whose cells are ignored. For
    // the header Key,Russian,,English the map becomes -1, 0, -1, 1 and the languages are Russian
    // and English.
    std::vector<int> columnToLanguage(header.size(), -1);
    auto hasLanguage = [&](std::string_view n) {
        return std::find(languages.begin(), languages.end(), n) != languages.end();
    };
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string& name = header[c];
        if (name.empty()) continue;  // spreadsheet exports may add unnamed trailing columns
        if (name == kKeyColumn) {
            if (keyColumn < 0) keyColumn = static_cast<int>(c);
            continue;
        }
        if (hasLanguage(name)) continue;  // the first column of a name holds its texts
        columnToLanguage[c] = static_cast<int>(languages.size());
        languages.push_back(name);
    }
    // Get relies on an English column being present, and SetLanguage accepts Russian and English
    // before any load, so a table lacking either is refused. Text with no header record also ends
    // here, because no key column was found.
    if (keyColumn < 0 || !hasLanguage(kRussian) || !hasLanguage(kEnglish)) {
        Log::Error("Localization: " + source +
                   ": the first row must name the columns Key, Russian and English; table not loaded");
        return false;
    }

    std::vector<Row> rows;
    std::unordered_map<std::string, std::size_t> index;
    while (reader.Next(record)) {
        if (!record.error.empty()) {
            reportRow(record.line, record.error);
            continue;
        }
        if (record.IsBlank()) continue;
        // Rejecting longer rows also keeps the columnToLanguage lookup below within bounds.
        // Shorter rows are allowed.
        if (record.fields.size() > header.size()) {
            reportRow(record.line, std::to_string(record.fields.size()) + " cells where the header has " +
                                       std::to_string(header.size()));
            continue;
        }
        const auto kc = static_cast<std::size_t>(keyColumn);
        if (kc >= record.fields.size() || record.fields[kc].empty()) {
            reportRow(record.line, "empty key");
            continue;
        }
        Row row;
        row.key = record.fields[kc];
        if (index.count(row.key)) {
            reportRow(record.line, "key \"" + row.key + "\" already defined (the first definition is kept)");
            continue;
        }
        // Slots start without a value, so a cell missing from a short row stays distinct from an
        // empty one. Under the header Key,Russian,English, the row "Ok,Da" leaves English unset,
        // while "Ok,Da," stores an empty English text.
        row.cells.resize(languages.size());
        for (std::size_t c = 0; c < record.fields.size(); ++c)
            if (columnToLanguage[c] >= 0) row.cells[static_cast<std::size_t>(columnToLanguage[c])] = std::move(record.fields[c]);
        // The size before the push is the position this row is about to take.
        index.emplace(row.key, rows.size());
        rows.push_back(std::move(row));
    }

    // Nothing above touches the members, so a failed load cannot leave rows, index and languages
    // out of step with each other.
    languages_ = std::move(languages);
    rows_ = std::move(rows);
    index_ = std::move(index);
    loaded_ = true;
    // A language picked from an earlier table may be absent from this one. Resetting it keeps the
    // current language index valid for Get.
    if (LanguageIndex(language_) < 0) language_ = std::string(kEnglish);
    return true;
}

bool LocalizationTable::SetLanguage(std::string_view name) {
    // Before a load there is no column list to check against, so only the two languages that every
    // accepted table must have are allowed.
    const bool known = loaded_ ? LanguageIndex(name) >= 0 : (name == kEnglish || name == kRussian);
    if (!known) {
        Log::Error("Localization: unknown language \"" + std::string(name) + "\"; language stays " + language_);
        return false;
    }
    language_ = std::string(name);
    // Raised after the language is stored, so handlers that call Get receive the new language.
    // Choosing the language already in use raises it too.
    languageChanged_.Raise();
    return true;
}

std::optional<std::string> LocalizationTable::Get(std::string_view key) {
    EnsureLoaded();
    const Row* row = FindRow(key);
    if (!row) {
        Log::Error("Localization: no key \"" + std::string(key) + "\" in the table");
        return std::nullopt;
    }
    // A row was found, so a table is loaded and both indexes are valid: English is a required
    // column, and the current language is checked whenever it is set or a table is loaded.
    const int english = LanguageIndex(kEnglish);
    const int current = LanguageIndex(language_);
    const auto& englishCell = row->cells[static_cast<std::size_t>(english)];
    if (current == english) return englishCell.value_or(std::string());
    const auto& cell = row->cells[static_cast<std::size_t>(current)];
    if (cell && !cell->empty()) return *cell;
    Log::Warning("Localization: key \"" + row->key + "\" has no " + language_ + " text; using English");
    // An empty translation counts as missing. With Russian current and an empty Russian cell, the
    // English cell is returned even if it is empty, and the key itself appears only when the row
    // has no English cell.
    return englishCell ? *englishCell : row->key;
}

std::optional<std::string> LocalizationTable::Get(std::string_view key, const std::vector<std::string>& args) {
    auto text = Get(key);
    if (!text) return std::nullopt;
    // Arguments are applied after the language fallback, so an English substitute is formatted in
    // the same way.
    return Text::Format(*text, args);
}

std::vector<std::string> LocalizationTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& r : rows_) keys.push_back(r.key);
    return keys;
}

bool LocalizationTable::HasKey(std::string_view key) const { return FindRow(key) != nullptr; }

std::optional<std::string> LocalizationTable::Cell(std::string_view key, std::string_view language) const {
    const Row* row = FindRow(key);
    const int l = LanguageIndex(language);
    if (!row || l < 0) return std::nullopt;
    return row->cells[static_cast<std::size_t>(l)];
}

// The pointer refers into rows_ and is valid only until the next successful load replaces them.
const LocalizationTable::Row* LocalizationTable::FindRow(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &rows_[it->second];
}

int LocalizationTable::LanguageIndex(std::string_view name) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == name) return static_cast<int>(i);
    return -1;
}

void LocalizationTable::EnsureLoaded() {
    // An explicit load that succeeded earlier suppresses the default table. A failed automatic
    // attempt does not prevent later explicit loads.
    if (loaded_ || autoLoadTried_) return;
    autoLoadTried_ = true;  // one attempt: a missing file is reported once, not at every lookup
    LoadTable(kDefaultTableName);
}

}  // namespace Engine
