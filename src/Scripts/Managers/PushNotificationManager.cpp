/*
 * Turns the data manager's loaded event into one scheduled local notification. OnDataLoaded
 * cancels what is pending, splits the delay into hours, minutes and seconds, and picks one of two
 * Setup methods by the number of passed battles. Both end in Send, which registers the channel and
 * turns the three parts back into a firing time. Without a notification service nothing is sent;
 * without a localization table the keys stand in for the texts.
 */
#include "Scripts/Managers/PushNotificationManager.h"

#include <cstdint>

#include "Engine/Platform/LocalNotifications.h"
#include "Engine/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Utf8.h"
#include "Engine/WallClock.h"
#include "Scripts/Data/SO/NamePoolSO/PoolNameDataSO.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Managers {

namespace {
using Handler = DataManager::Action::Handler;
constexpr std::string_view kDescription = "Generic notifications";
constexpr std::string_view kLeaderboardChannelName = "leaderboardRewardNotification";
constexpr std::string_view kUsualChannelName = "usualNotification";
}  // namespace

void PushNotificationManager::Awake() {
    _isPushNotificationsEnable = true;
    if (_dataManager) _dataManager->DataLoadedAction().Add(Handler::Bind<&PushNotificationManager::OnDataLoaded>(*this));
}

void PushNotificationManager::OnDestroy() {
    // Binds the same method and object as Awake did, since that pair is what identifies the
    // handler to remove.
    if (_dataManager) _dataManager->DataLoadedAction().Remove(Handler::Bind<&PushNotificationManager::OnDataLoaded>(*this));
}

void PushNotificationManager::OnDataLoaded() {
    if (!_isPushNotificationsEnable) return;
    ClearNotifications();
    // Whole hours, minutes and seconds; what lies below a second is dropped.
    const auto total = static_cast<std::int64_t>(_pushReloadTime) / 1000;
    // The default 14,400,000 ms gives a total of 14,400 s, so 4 h 0 min 0 s; 5,430,500 ms gives
    // 5,430 s, so 1 h 30 min 30 s. Hours are not wrapped at 24, so a delay of several days keeps
    // its full length.
    const int hours = static_cast<int>(total / 3600);
    const int minutes = static_cast<int>(total / 60 % 60);
    const int seconds = static_cast<int>(total % 60);
    if (_dataManager && _dataManager->PlayerData().PassedBattleCount > 4)
        SetupLeaderboardNotification(hours, minutes, seconds);
    else
        SetupUsualNotification(hours, minutes, seconds);
}

void PushNotificationManager::ClearNotifications() {
    if (_notifications) _notifications->CancelAll();
}

std::string PushNotificationManager::Text(std::string_view key) const {
    return _localization ? Localize(*_localization, key) : std::string(key);
}

void PushNotificationManager::SetupLeaderboardNotification(int hours, int minutes, int seconds) {
    // The drawn name is the only argument and fills "{0}" in the body. Without a table the bare
    // key is sent and no name is drawn.
    std::string body = _localization ? Localize(*_localization, _pushLBBodyKey, {GetRandomName()}) : std::string(_pushLBBodyKey);
    Send(_lbNotificationID, kLeaderboardChannelName, Text(_pushLBHeaderKey), std::move(body), hours, minutes, seconds);
}

void PushNotificationManager::SetupUsualNotification(int hours, int minutes, int seconds) {
    Send(_usualNotificationID, kUsualChannelName, Text(_pushUsualHeaderKey), Text(_pushUsualBodyKey), hours, minutes, seconds);
}

void PushNotificationManager::Send(std::string_view channelId, std::string_view channelName, std::string title,
                                   std::string body, int hours, int minutes, int seconds) {
    if (!_notifications) return;
    // Done on each send and before the notification that names the channel, because Android does
    // not show a notification whose channel does not exist.
    _notifications->RegisterChannel({std::string(channelId), std::string(channelName), std::string(kDescription),
                                     Engine::NotificationImportance::High});
    Engine::LocalNotification notification;
    notification.title = std::move(title);
    notification.text = std::move(body);
    notification.smallIcon = std::string(_smallIcon);
    notification.largeIcon = std::string(_largeIcon);
    // Widened to 64 bits before multiplying: 4 h is only 14,400,000 ms, but a 32-bit int would
    // overflow from about 597 h, just under 25 days.
    const std::int64_t span = ((static_cast<std::int64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000;
    notification.fireTimeUnixMs = (_clock ? _clock->UnixMilliseconds() : 0) + span;
    notification.channelId = std::string(channelId);
    _notifications->Send(notification);
}

std::string PushNotificationManager::GetRandomName() {
    static const Data::PoolNameDataSO kEmptyPool;
    const Data::PoolNameDataSO& pool = _englishNames ? *_englishNames : kEmptyPool;
    std::string name = pool.GetRandomName(scene().random());
    // Counts code points rather than bytes, so accented letters count once. A name of 9 is
    // returned whole while one of 10 shrinks to 8, so the result never exceeds 9.
    if (Engine::Utf8::CountCodePoints(name) < 10) return name;
    return Engine::Utf8::Truncate(name, 8);
}

void PushNotificationManager::SaveData() {
    if (_preferences) _preferences->SetInt(_saveDataIdentifier, _isPushNotificationsEnable ? 1 : 0);
}

}  // namespace Assets::Scripts::Managers
