/*
 * Works out the language once in Awake and hands it to the table; Start then makes the first
 * announcement. A later ChangeLanguage repeats the table call but also stores the choice. The
 * Localize functions need only a table, not the manager.
 */
#include "Scripts/Managers/LocalizationManager.h"

#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PreferenceStore.h"

namespace Assets::Scripts::Managers {

using Enum::LanguagesEnum;

std::string Localize(Engine::LocalizationTable& table, std::string_view key) {
    auto text = table.Get(key);
    return text ? std::move(*text) : std::string(key);
}

std::string Localize(Engine::LocalizationTable& table, std::string_view key, const std::vector<std::string>& args) {
    auto text = table.Get(key, args);
    return text ? std::move(*text) : std::string(key);
}

void LocalizationManager::Awake() {
    // A stored number that names no language (a damaged or foreign preference) counts as no choice at all.
    std::optional<LanguagesEnum> stored;
    if (_preferences && _preferences->HasKey(LANGUAGE_ID)) {
        stored = Enum::LanguageFromInt(_preferences->GetInt(LANGUAGE_ID, 0));
        if (!stored) Engine::Log::Warning("LocalizationManager: stored language is not 1 or 2; using the device language");
    }
    if (stored) {
        _currentLanguage = *stored;
    } else {
        // Without an application service, or on a device set to anything but "Russian", English is
        // chosen. The result is not stored, so a player who never chose follows the device again
        // at the next start.
        const bool russianDevice = _application && _application->SystemLanguage() == "Russian";
        _currentLanguage = russianDevice ? LanguagesEnum::Russian : LanguagesEnum::English;
    }
    if (!_table) return;
    _table->LoadTable(Engine::LocalizationTable::kDefaultTableName);
    _table->SetLanguage(Enum::NameOf(_currentLanguage));
}

void LocalizationManager::Start() { LanguageChanged.Raise(); }

void LocalizationManager::ChangeLanguage(LanguagesEnum value) {
    _currentLanguage = value;
    if (_preferences) _preferences->SetInt(LANGUAGE_ID, static_cast<int>(value));
    if (_table) _table->SetLanguage(Enum::NameOf(value));
    // Raised last, so a listener that reads CurrentLanguage or fetches texts already gets the new
    // language. Choosing the current language again still stores and announces it.
    LanguageChanged.Raise();
}

}  // namespace Assets::Scripts::Managers
