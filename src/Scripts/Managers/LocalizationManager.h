#pragma once
// Chooses the language of the game's texts (Russian or English), has the localization table loaded and tells
// its listeners when the language changes. Lives as long as the scene.
//
// Every table text the game shows goes through Localize below, which follows the table's lookup rules and,
// for a key the table does not hold (a data fault, logged by the table with the key's name), shows the key
// itself so that the fault is visible on screen instead of an empty label.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/LanguagesEnum.h"

namespace Engine {
class LocalizationTable;
class IPreferenceStore;
class IApplication;
}  // namespace Engine

namespace Assets::Scripts::Managers {

// The localized text of `key`, or the key itself when the table has no such key.
[[nodiscard]] std::string Localize(Engine::LocalizationTable& table, std::string_view key);
// The localized text used as a format string for "{0}", "{1}", ...; the key itself when the key is missing.
[[nodiscard]] std::string Localize(Engine::LocalizationTable& table, std::string_view key,
                                   const std::vector<std::string>& args);

class LocalizationManager : public Engine::Component {
public:
    // Authored (platform services handed over by the assembly; they outlive the scene)
    Engine::LocalizationTable* _table = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;
    Engine::IApplication* _application = nullptr;

    // Raised once at start and after every ChangeLanguage. Subscribers keep the Subscription as a member,
    // so none is called after it is gone.
    Engine::Signal<> LanguageChanged;

    static constexpr std::string_view LANGUAGE_ID = "CurrentLanguage";

    [[nodiscard]] Enum::LanguagesEnum CurrentLanguage() const { return _currentLanguage; }
    // Stores the choice, sets the table's language (which raises the table's own announcement), then
    // raises LanguageChanged.
    void ChangeLanguage(Enum::LanguagesEnum value);

    void Awake() override;
    void Start() override;

private:
    Enum::LanguagesEnum _currentLanguage = Enum::LanguagesEnum::English;
};

}  // namespace Assets::Scripts::Managers
