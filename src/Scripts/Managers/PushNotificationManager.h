#pragma once
// Keeps exactly one reminder of the game scheduled: each time the player record has been loaded (once per
// start) it withdraws every scheduled and shown notification and schedules one `_pushReloadTime` ahead,
// worded for the leaderboard once the player has passed five battles. Titles and bodies are table texts.
//
// Services are set by the assembly before the scene boots and must outlive the component; the data manager's
// handler is removed when the component is destroyed.

#include <string>
#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class ILocalNotifications;
class IPreferenceStore;
class IWallClock;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Data {
class PoolNameDataSO;
}

namespace Assets::Scripts::Managers {

class DataManager;

class PushNotificationManager : public Engine::Component {
public:
    // Authored
    DataManager* _dataManager = nullptr;
    const Data::PoolNameDataSO* _englishNames = nullptr;  // the rival names (an empty pool when missing)
    float _pushReloadTime = 14'400'000;                   // milliseconds from scheduling to showing (4 hours)
    // Platform services (not owned).
    Engine::ILocalNotifications* _notifications = nullptr;
    const Engine::IWallClock* _clock = nullptr;
    Engine::LocalizationTable* _localization = nullptr;  // optional: the keys themselves without it
    Engine::IPreferenceStore* _preferences = nullptr;     // SaveData only

    static constexpr std::string_view _saveDataIdentifier = "IsPushNotificationsEnable";
    static constexpr std::string_view _lbNotificationID = "lbNotification";
    static constexpr std::string_view _usualNotificationID = "usualNotification";
    static constexpr std::string_view _pushLBHeaderKey = "Push.LB.Header";
    static constexpr std::string_view _pushLBBodyKey = "Push.LB.Body";
    static constexpr std::string_view _pushUsualHeaderKey = "Push.Usual.Header";
    static constexpr std::string_view _pushUsualBodyKey = "Push.Usual.Body";
    static constexpr std::string_view _smallIcon = "push_icon_small";
    static constexpr std::string_view _largeIcon = "push_icon_large";

    // The data manager's loaded callback: the one entry point.
    void OnDataLoaded();
    // Withdraws every scheduled notification of the game and removes every shown one.
    void ClearNotifications();
    // Register the channel and send one notification that fires the given span after now.
    void SetupLeaderboardNotification(int hours, int minutes, int seconds);
    void SetupUsualNotification(int hours, int minutes, int seconds);
    // A rival name for the leaderboard body: one of 10 characters or more is cut to its first 8.
    [[nodiscard]] std::string GetRandomName();
    // Stores the switch as "IsPushNotificationsEnable" (1 on, 0 off); nothing in the game calls it.
    void SaveData();
    void LoadData() {}

    [[nodiscard]] bool IsEnabled() const { return _isPushNotificationsEnable; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Send(std::string_view channelId, std::string_view channelName, std::string title, std::string body,
              int hours, int minutes, int seconds);
    [[nodiscard]] std::string Text(std::string_view key) const;

    bool _isPushNotificationsEnable = false;
};

}  // namespace Assets::Scripts::Managers
