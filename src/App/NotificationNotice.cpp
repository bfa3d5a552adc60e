/*
 * Feeds one queue from the authored start notices and the notification service, and shows its
 * entries one at a time on a canvas. Awake fills the queue and shows the first entry; Update then
 * polls the service and moves on when the current entry's time is up. An entry leaves the queue as
 * it is shown, so showing_, not the queue's length, tells whether something is on screen.
 */
#include "App/NotificationNotice.h"

#include "Engine/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace App {

void NotificationNotice::Awake() {
    if (canvas) canvas->SetEnabled(false);
    auto text = [this](const std::string& key) {
        return localization ? Assets::Scripts::Managers::Localize(*localization, key) : key;
    };
    for (const auto& [titleKey, textKey] : startNotices) {
        Engine::LocalNotification n;
        n.title = text(titleKey);
        n.text = text(textKey);
        queue_.push_back(std::move(n));
    }
    TakeDue();
    ShowNext();
}

void NotificationNotice::TakeDue() {
    if (!notifications) return;
    for (Engine::LocalNotification& n : notifications->TakeDue()) queue_.push_back(std::move(n));
}

// An empty queue hides the canvas, which is how the last notice goes away.
void NotificationNotice::ShowNext() {
    showing_ = !queue_.empty();
    shownFor_ = 0;
    if (canvas) canvas->SetEnabled(showing_);
    if (!showing_) return;
    const Engine::LocalNotification n = std::move(queue_.front());
    queue_.pop_front();
    if (title) title->SetText(n.title);
    if (text) text->SetText(n.text);
}

void NotificationNotice::Update() {
    const float delta = scene().time().UnscaledDeltaTime();
    untilPoll_ -= delta;
    if (untilPoll_ <= 0) {
        // Restarts at the full interval without carrying the overshoot over, so one long frame
        // causes a single poll.
        untilPoll_ = kPollSeconds;
        TakeDue();
    }
    if (showing_) {
        shownFor_ += delta;
        if (shownFor_ >= showSeconds) ShowNext();
    } else if (!queue_.empty()) {
        ShowNext();
    }
}

}  // namespace App
