/*
 * Keeps scheduled reminders in memory and, for the desktop service, mirrors them to a JSON file.
 * Construction loads that file; afterwards Send, CancelAll and TakeDue change the list and rewrite
 * the file whole through Write. Channels are not saved, so each run must register them before Send
 * accepts reminders for them. The fake shares the channel helpers but logs its calls and touches
 * no file.
 */
#include "Engine/Platform/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/WallClock.h"

namespace Engine {

namespace {

// Load accepts only this number, so raising it makes existing files count as unreadable schedules
// and be set aside.
constexpr int kFormat = 1;

bool HasChannel(const std::vector<NotificationChannel>& channels, const std::string& id) {
    return std::any_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

// The first registration of an id wins; a later one with the same id and other details changes
// nothing.
void AddChannel(std::vector<NotificationChannel>& channels, const NotificationChannel& channel) {
    if (!HasChannel(channels, channel.id)) channels.push_back(channel);
}

// The JSON library stores non-negative integers as unsigned, so these need a range check before
// the cast: 9223372036854775808 is one too large and gives nullopt. Negative integers fit already,
// and fractions such as 1.5 are refused.
std::optional<std::int64_t> JsonToInt64(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<std::int64_t>();
}

std::optional<LocalNotification> FromJson(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    LocalNotification n;
    // Every text field is required and must be a string, though it may be empty; one bad field
    // rejects the whole entry. Each pair ties a member of n to its key, so a new text field needs
    // a pair here and a line in Write.
    for (auto [field, key] : {std::pair{&n.title, "title"}, std::pair{&n.text, "text"}, std::pair{&n.smallIcon, "smallIcon"},
                              std::pair{&n.largeIcon, "largeIcon"}, std::pair{&n.channelId, "channel"}}) {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    const auto fire = entry.find("fireTime");
    if (fire == entry.end()) return std::nullopt;
    const auto time = JsonToInt64(*fire);
    if (!time) return std::nullopt;
    n.fireTimeUnixMs = *time;
    return n;
}

// Earliest first; equal times keep the order they were sent in.
void SortByFireTime(std::vector<LocalNotification>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTimeUnixMs < b.fireTimeUnixMs; });
}

// Splits the list in one pass; a reminder due exactly now is taken. With now = 1000 and times
// 1500, 1000, 400, it returns 400, 1000 and leaves 1500. The due part is sorted here because the
// list may come from a file in any order.
std::vector<LocalNotification> TakeDueFrom(std::vector<LocalNotification>& scheduled, std::int64_t now) {
    std::vector<LocalNotification> due;
    std::vector<LocalNotification> later;
    for (LocalNotification& n : scheduled) (n.fireTimeUnixMs <= now ? due : later).push_back(std::move(n));
    scheduled = std::move(later);
    SortByFireTime(due);
    return due;
}

}  // namespace

// --- Desktop ------------------------------------------------------------------------------------------------

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path file, const IWallClock& clock)
    : file_(std::move(file)), clock_(clock) {
    Load();
}

void DesktopLocalNotifications::Load() {
    std::error_code ec;
    // No file simply means an empty schedule, with nothing logged; the error code overload avoids
    // an exception if the check itself fails.
    if (!std::filesystem::exists(file_, ec)) return;
    RemoveStaleTemporaries(file_);
    std::string error;
    const auto text = ReadWholeFile(file_, &error);
    if (!text) {
        // Unreadable (permissions): left alone; the schedule of this run is not written over it.
        Log::Error("Notifications: cannot read " + file_.string() + " (" + error + "); reminders are off this run");
        writable_ = false;
        return;
    }
    const nlohmann::json json = ParseJsonText(*text);
    // The contains tests must precede the lookups: reading a missing key from a const JSON object
    // is not allowed.
    const bool good = json.is_object() && json.contains("format") && json["format"] == kFormat &&
                      json.contains("notifications") && json["notifications"].is_array();
    if (!good) {
        Log::Error("Notifications: " + file_.string() + " is not a schedule of reminders; set aside, the schedule starts empty");
        MoveFileAside(file_);
        return;
    }
    bool skipped = false;
    for (const nlohmann::json& entry : json["notifications"]) {
        if (auto n = FromJson(entry)) {
            scheduled_.push_back(std::move(*n));
        } else {
            // One bad entry does not cost the others; it only marks the file for the repair below.
            skipped = true;
        }
    }
    if (skipped) {
        Log::Error("Notifications: " + file_.string() + " holds reminders that cannot be read; they are skipped and the file kept aside");
        // The original has to be moved away before Write, which puts the readable entries at the
        // same path.
        MoveFileAside(file_);
        Write();
    }
}

void DesktopLocalNotifications::Write() {
    // Stays off for the whole run once Load failed to read the file; reminders are then held in
    // memory only.
    if (!writable_) return;
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : scheduled_)
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"fireTime", n.fireTimeUnixMs},
                        {"channel", n.channelId}});
    const nlohmann::json json = {{"format", kFormat}, {"notifications", std::move(list)}};
    std::error_code ec;
    // The result is not examined, so a directory problem is reported only through a failed write
    // below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, json.dump(2) + "\n", &error))
        Log::Error("Notifications: cannot write " + file_.string() + " (" + error + ")");
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) { AddChannel(channels_, channel); }

void DesktopLocalNotifications::CancelAll() {
    // An already empty schedule needs no write to disk.
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Write();
}

int DesktopLocalNotifications::Send(const LocalNotification& notification) {
    // Checked before anything changes, so a refused reminder leaves both list and file as they
    // were.
    if (!HasChannel(channels_, notification.channelId)) {
        Log::Error("Notifications: no channel \"" + notification.channelId + "\"; the reminder is not scheduled");
        return -1;
    }
    scheduled_.push_back(notification);
    // The sort is stable, so a new reminder lands after those with the same fire time.
    SortByFireTime(scheduled_);
    Write();
    // The id goes only to the caller; it is stored neither with the reminder nor in the file.
    return nextId_++;
}

std::vector<LocalNotification> DesktopLocalNotifications::TakeDue() {
    std::vector<LocalNotification> due = TakeDueFrom(scheduled_, clock_.UnixMilliseconds());
    // Written once the due reminders have left the list, so a later run does not load and deliver
    // them again. Polling with nothing due costs no disk write.
    if (!due.empty()) Write();
    return due;
}

// --- Fake ---------------------------------------------------------------------------------------------------

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls_.push_back("Register " + channel.id);
    AddChannel(channels_, channel);
}

void FakeLocalNotifications::CancelAll() {
    calls_.emplace_back("CancelAll");
    ++cancelCount_;
    scheduled_.clear();
    // Reminders already due but not yet taken are dropped too.
    due_.clear();
}

int FakeLocalNotifications::Send(const LocalNotification& notification) {
    // Logged before the channel check, so refused sends appear in the calls as well.
    calls_.push_back("Send " + notification.channelId);
    if (!HasChannel(channels_, notification.channelId)) return -1;
    scheduled_.push_back(notification);
    return nextId_++;
}

std::vector<LocalNotification> FakeLocalNotifications::TakeDue() {
    calls_.emplace_back("TakeDue");
    // Hands over the due list and leaves it empty, so a second call returns nothing until more are
    // made due.
    return std::exchange(due_, {});
}

}  // namespace Engine
