#pragma once
// Local notifications: reminders the game schedules for itself, shown at a given time without any server.
//
// Use: register the channel a notification goes on (registering an identifier again changes nothing), then
// send it. CancelAll withdraws every scheduled notification of the game and every one that is shown.
//
// A desktop has no notification tray that would show a reminder while the game is closed, so notifications
// that came due are handed back to the game through TakeDue, which shows them itself (once each).
//
// DesktopLocalNotifications keeps the schedule in one small file in the player's data folder, written
// atomically, so that a reminder scheduled in one run comes due in a later one. A damaged file is logged and
// moved aside (the schedule starts empty); an entry that cannot be read is logged and skipped.
// FakeLocalNotifications records everything, for tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class IWallClock;

// The platform's levels of importance of a channel.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;           // what notifications name to be sent on it
    std::string name;         // shown to the player in the platform's settings
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  // picture names of the platform's resources
    std::string largeIcon;
    std::int64_t fireTimeUnixMs = 0;  // when it shows, Unix milliseconds
    std::string channelId;
    bool operator==(const LocalNotification&) const = default;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Withdraws every scheduled notification and removes every shown one.
    virtual void CancelAll() = 0;
    // Schedules the notification; its identifier, or -1 when it was refused (no channel of that identifier).
    virtual int Send(const LocalNotification& notification) = 0;
    // The notifications that have come due since the last call, in the order of their fire times; they are
    // no longer scheduled. Empty on a platform whose own tray shows them.
    [[nodiscard]] virtual std::vector<LocalNotification> TakeDue() = 0;
};

class DesktopLocalNotifications final : public ILocalNotifications {
public:
    // Reads the schedule from `file` (a missing file is an empty schedule). `clock` must outlive this.
    DesktopLocalNotifications(std::filesystem::path file, const IWallClock& clock);

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    int Send(const LocalNotification& notification) override;
    [[nodiscard]] std::vector<LocalNotification> TakeDue() override;

    [[nodiscard]] const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

    static constexpr const char* kFileName = "notifications.json";

private:
    void Load();
    void Write();

    std::filesystem::path file_;
    const IWallClock& clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    int nextId_ = 1;
    bool writable_ = true;  // false when the file exists but could not be read: it is not replaced then
};

class FakeLocalNotifications final : public ILocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    int Send(const LocalNotification& notification) override;
    [[nodiscard]] std::vector<LocalNotification> TakeDue() override;

    // Makes a notification come due: the next TakeDue hands it out.
    void MakeDue(LocalNotification notification) { due_.push_back(std::move(notification)); }

    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return channels_; }
    [[nodiscard]] const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    [[nodiscard]] int CancelCount() const { return cancelCount_; }
    // Every call in order: "Register <id>", "CancelAll", "Send <channel>", "TakeDue".
    [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::vector<LocalNotification> due_;
    std::vector<std::string> calls_;
    int cancelCount_ = 0;
    int nextId_ = 1;
};

}  // namespace Engine
