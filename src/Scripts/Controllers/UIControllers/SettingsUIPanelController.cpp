/*
 * Links the panel's controls to the settings and localization managers in both directions. A click
 * or flip only calls a manager; the visible state is written by OnSettingsUpdated and
 * OnLanguageChanged when the managers raise their signals. Those signals are connected in Awake,
 * the toggles and the close button in Start.
 */
#include "Scripts/Controllers/UIControllers/SettingsUIPanelController.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/Managers/SettingsManager.h"

namespace Assets::Scripts::Controllers {

using Enum::LanguagesEnum;

void SettingsUIPanelController::Awake() {
    if (_changeLanguageButton) _changeLanguageButton->onClick.AddListener(this, [this] { ChangeLanguageOnClick(); });
    if (_localizationManager)
        _languageSubscription = _localizationManager->LanguageChanged.Connect([this] { OnLanguageChanged(); });
    if (_manager) _settingsSubscription = _manager->SettingsUpdatedAction.Connect([this] { OnSettingsUpdated(); });
}

void SettingsUIPanelController::Start() {
    if (_closeSettingsButton) _closeSettingsButton->onClick.AddListener(this, [this] { OnExitActionRequired(); });
    if (_soundsToggle) _soundsToggle->onValueChanged.AddListener(this, [this](bool on) { OnSoundsStateChanged(on); });
    if (_musicToggle) _musicToggle->onValueChanged.AddListener(this, [this](bool on) { OnMusicStateChanged(on); });
    if (_vibrationToggle)
        _vibrationToggle->onValueChanged.AddListener(this, [this](bool on) { OnVibroStateChanged(on); });
}

void SettingsUIPanelController::OnDestroy() {
    // The listeners capture a raw this, so they must go before the panel does. One call per
    // control is enough, as this is the owner key for those added in Awake and in Start alike.
    for (Engine::Button* b : {_closeSettingsButton, _changeLanguageButton})
        if (b) b->onClick.RemoveListeners(this);
    for (Engine::Toggle* t : {_soundsToggle, _musicToggle, _vibrationToggle})
        if (t) t->onValueChanged.RemoveListeners(this);
}

// Needs no check of _manager: it is called only through the signal, which is connected only when
// _manager is set.
void SettingsUIPanelController::OnSettingsUpdated() {
    // Silent: showing a switch never counts as the player flipping it.
    if (_soundsToggle) _soundsToggle->SetIsOnWithoutNotify(_manager->IsSoundOn());
    if (_musicToggle) _musicToggle->SetIsOnWithoutNotify(_manager->IsMusicOn());
    if (_vibrationToggle) _vibrationToggle->SetIsOnWithoutNotify(_manager->IsVibrationOn());
}

// The new value is ignored because the manager's call takes none and flips its own switch. Were
// OnSettingsUpdated to notify, showing sound as off would land here and flip it on again.
void SettingsUIPanelController::OnSoundsStateChanged(bool /*isOn*/) {
    if (_manager) _manager->SoundSetEnable();
}

void SettingsUIPanelController::OnMusicStateChanged(bool /*isOn*/) {
    if (_manager) _manager->MusicSetEnable();
}

void SettingsUIPanelController::OnVibroStateChanged(bool /*isOn*/) {
    if (_manager) _manager->VibrationSetEnable();
}

void SettingsUIPanelController::ChangeLanguageOnClick() {
    if (!_localizationManager) return;
    switch (_localizationManager->CurrentLanguage()) {
        case LanguagesEnum::English: _localizationManager->ChangeLanguage(LanguagesEnum::Russian); break;
        case LanguagesEnum::Russian: _localizationManager->ChangeLanguage(LanguagesEnum::English); break;
    }
}

void SettingsUIPanelController::OnLanguageChanged() {
    const LanguagesEnum language = _localizationManager->CurrentLanguage();
    // The flag is that of the language in use, not of the one a click would switch to.
    if (_flagImage) _flagImage->sprite = language == LanguagesEnum::English ? _englishFlagSprite : _russianFlagSprite;
    if (_languageText && _localizationTable)
        _languageText->SetText(Managers::Localize(*_localizationTable, _languageLocalizeKey));
}

void SettingsUIPanelController::OnExitActionRequired() {
    // Closed first, so that this close cannot come after whatever ExitAction's listeners open.
    ClosePanel();
    ExitAction.Raise(false);
}

}  // namespace Assets::Scripts::Controllers
