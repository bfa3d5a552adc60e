#pragma once
// Shows the game's reminders that came due as a notice at the top of the screen, one after the other, for a
// desktop that has no notification tray of its own: those that came due while the game was closed are taken
// when the notice wakes (before the game withdraws them and schedules the next one), those that come due
// while it runs are looked for once a second.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Platform/LocalNotifications.h"

namespace Engine {
class LocalizationTable;
class Canvas;
class Label;
}  // namespace Engine

namespace App {

class NotificationNotice final : public Engine::Component {
public:
    // Authored (the service is not owned and outlives the scene)
    Engine::ILocalNotifications* notifications = nullptr;
    Engine::Canvas* canvas = nullptr;  // disabled while nothing shows
    Engine::Label* title = nullptr;
    Engine::Label* text = nullptr;
    float showSeconds = 6;  // real seconds each notice stays
    // Notices of the game's own, told once before any reminder: the keys of a title and a text, localized
    // when the notice wakes (the keys themselves without a table).
    std::vector<std::pair<std::string, std::string>> startNotices;
    Engine::LocalizationTable* localization = nullptr;

    void Awake() override;
    void Update() override;

    // Looks for reminders that came due now rather than at the next poll.
    void TakeDue();

    [[nodiscard]] bool Showing() const { return showing_; }
    [[nodiscard]] std::size_t Waiting() const { return queue_.size(); }

private:
    void ShowNext();

    static constexpr float kPollSeconds = 1;
    std::deque<Engine::LocalNotification> queue_;
    float shownFor_ = 0;
    float untilPoll_ = kPollSeconds;
    bool showing_ = false;
};

}  // namespace App
