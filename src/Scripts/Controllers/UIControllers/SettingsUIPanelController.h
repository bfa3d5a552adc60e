#pragma once
// The settings panel: the sound, music and vibration switches and the language button. Its toggles follow
// the switches through SettingsUpdatedAction without ever counting as a player's change; a player's change
// flips the matching switch (whatever the toggle's own new value).

#include <string_view>

#include "Engine/Signal.h"
#include "Engine/UI/Image.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"

namespace Engine {
class Button;
class Toggle;
class Label;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class SettingsManager;
class LocalizationManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Controllers {

class SettingsUIPanelController : public BaseUIPanelController {
public:
    // Authored
    Managers::SettingsManager* _manager = nullptr;
    Managers::LocalizationManager* _localizationManager = nullptr;
    Engine::LocalizationTable* _localizationTable = nullptr;  // the lookup of the language label
    Engine::Button* _closeSettingsButton = nullptr;
    Engine::Button* _changeLanguageButton = nullptr;
    Engine::Toggle* _soundsToggle = nullptr;
    Engine::Toggle* _musicToggle = nullptr;
    Engine::Toggle* _vibrationToggle = nullptr;
    Engine::Label* _languageText = nullptr;
    Engine::Image* _flagImage = nullptr;
    Engine::Sprite _russianFlagSprite;
    Engine::Sprite _englishFlagSprite;

    static constexpr std::string_view _languageLocalizeKey = "Settings.Language";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeLanguageOnClick();
    void OnLanguageChanged();
    void OnSettingsUpdated();
    void OnSoundsStateChanged(bool isOn);
    void OnMusicStateChanged(bool isOn);
    void OnVibroStateChanged(bool isOn);
    void OnExitActionRequired();

    Engine::Subscription _languageSubscription;
    Engine::Subscription _settingsSubscription;
};

}  // namespace Assets::Scripts::Controllers
