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
    VibrationManager::EnableVibro(_isVibrationOn);
    SettingsUpdatedAction.Raise();
}

bool SettingsManager::MusicSetEnable() {
    _isMusicOn = !_isMusicOn;
    AnalyticsManager::Instance().LogSettingsOnOf(AnalyticsEnum::Settings_music, _isMusicOn);
    StoreSwitch(MUSIC_SETTING_ID, _isMusicOn);
    SettingsUpdatedAction.Raise();
    return _isMusicOn;
}

bool SettingsManager::SoundSetEnable() {
    _isSoundOn = !_isSoundOn;
    AnalyticsManager::Instance().LogSettingsOnOf(AnalyticsEnum::Settings_sound, _isSoundOn);
    StoreSwitch(SOUND_SETTING_ID, _isSoundOn);
    SettingsUpdatedAction.Raise();
    return _isSoundOn;
}

bool SettingsManager::VibrationSetEnable() {
    _isVibrationOn = !_isVibrationOn;
    AnalyticsManager::Instance().LogSettingsOnOf(AnalyticsEnum::Settings_vibration, _isVibrationOn);
    StoreSwitch(VIBRATION_SETTING_ID, _isVibrationOn);
    VibrationManager::EnableVibro(_isVibrationOn);
    SettingsUpdatedAction.Raise();
    return _isVibrationOn;
}

}  // namespace Assets::Scripts::Managers
