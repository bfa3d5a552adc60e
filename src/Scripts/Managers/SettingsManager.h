#pragma once
// The player's three switches (sound effects, music, vibration), kept in the preference store as 1 (on) or
// 0 (off); a missing key counts as on, any other stored number as off. Announces every flip and, once, the
// switches read at start.

#include <string_view>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/AnalyticsEnum.h"

namespace Engine {
class IPreferenceStore;
}

namespace Assets::Scripts::Managers {

class SettingsManager : public Engine::Component {
public:
    // Authored
    Engine::IPreferenceStore* _preferences = nullptr;  // platform service, outlives the scene

    // Raised after every flip and once at start. Subscribers keep the Subscription as a member.
    Engine::Signal<> SettingsUpdatedAction;

    static constexpr std::string_view MUSIC_SETTING_ID = "MusicSetting";
    static constexpr std::string_view SOUND_SETTING_ID = "SoundSetting";
    static constexpr std::string_view VIBRATION_SETTING_ID = "VibrationSetting";

    [[nodiscard]] bool IsMusicOn() const { return _isMusicOn; }
    [[nodiscard]] bool IsSoundOn() const { return _isSoundOn; }
    [[nodiscard]] bool IsVibrationOn() const { return _isVibrationOn; }

    // Flip the switch, store it, announce it; return the new state.
    bool MusicSetEnable();
    bool SoundSetEnable();
    bool VibrationSetEnable();

    void Awake() override;
    void Start() override;

private:
    [[nodiscard]] bool ReadSwitch(std::string_view key) const;
    void StoreSwitch(std::string_view key, bool isOn);
    // Flips one switch, reports it to analytics and stores it; the caller announces it.
    void Flip(bool& isOn, Enum::AnalyticsEnum event, std::string_view key);

    bool _isMusicOn = true;
    bool _isSoundOn = true;
    bool _isVibrationOn = true;
};

}  // namespace Assets::Scripts::Managers
