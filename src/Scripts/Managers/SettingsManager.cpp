/*
 * Loads the three switches in Awake and publishes them in Start; each later toggle flips, logs,
 * stores and then announces. Only vibration is also pushed directly, to VibrationManager; for
 * sound and music this code just raises the signal.
 */
#include "Scripts/Managers/SettingsManager.h"

#include "Engine/Storage/PreferenceStore.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/VibrationManager.h"

namespace Assets::Scripts::Managers {

using Enum::AnalyticsEnum;

bool SettingsManager::ReadSwitch(std::string_view key) const {
    return !_preferences || _preferences->GetInt(key, 1) == 1;
}

void SettingsManager::StoreSwitch(std::string_view key, bool isOn) {
    if (_preferences) _preferences->SetInt(key, isOn ? 1 : 0);
}

void SettingsManager::Awake() {
    _isSoundOn = ReadSwitch(SOUND_SETTING_ID);
    _isMusicOn = ReadSwitch(MUSIC_SETTING_ID);
    _isVibrationOn = ReadSwitch(VIBRATION_SETTING_ID);
}

void SettingsManager::Start() {
    // Applied before the signal, here and in VibrationSetEnable, so a listener that vibrates in
    // response already meets the new state.
    VibrationManager::EnableVibro(_isVibrationOn);
    SettingsUpdatedAction.Raise();
}

void SettingsManager::Flip(bool& isOn, AnalyticsEnum event, std::string_view key) {
    isOn = !isOn;
    AnalyticsManager::Instance().LogSettingsOnOf(event, isOn);
    StoreSwitch(key, isOn);
}

bool SettingsManager::MusicSetEnable() {
    Flip(_isMusicOn, AnalyticsEnum::Settings_music, MUSIC_SETTING_ID);
    SettingsUpdatedAction.Raise();
    // Read again after the signal, so if a listener flips the switch once more, the caller gets
    // that later state.
    return _isMusicOn;
}

bool SettingsManager::SoundSetEnable() {
    Flip(_isSoundOn, AnalyticsEnum::Settings_sound, SOUND_SETTING_ID);
    SettingsUpdatedAction.Raise();
    return _isSoundOn;
}

bool SettingsManager::VibrationSetEnable() {
    Flip(_isVibrationOn, AnalyticsEnum::Settings_vibration, VIBRATION_SETTING_ID);
    VibrationManager::EnableVibro(_isVibrationOn);
    SettingsUpdatedAction.Raise();
    return _isVibrationOn;
}

}  // namespace Assets::Scripts::Managers
