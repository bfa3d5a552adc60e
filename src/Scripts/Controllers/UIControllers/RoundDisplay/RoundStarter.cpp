/*
 * Drives one label through the countdown when input opens and hides it on a key or on close.
 * RequireUpdate stores the mode and the tutorial flag first, because CountDown gets only the count
 * and reads both back. Hiding does not stop the routine; it keeps writing to the disabled label
 * without enabling it again.
 */
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundStarter.h"

#include <string>

#include "Engine/Scene.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Label.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Controllers {

using Enum::InputEvent;

void RoundStarter::Show(bool shown) {
    if (text) text->SetEnabled(shown);
}

void RoundStarter::RequireUpdate(const Packer& args) {
    switch (args.Event) {
        case InputEvent::OnInputSystemOpened:
            if (!_tutorialLibrary.Has(args.ManagerType)) return;
            _startDisplayBucket = args.ManagerType;
            _tutorialState = args.Sender.TutorialRequired;
            Show(true);
            // A reopened input would otherwise leave two countdowns writing to the same label.
            StopAllRoutines();
            StartRoutine(CountDown(args.Delay));
            break;
        case InputEvent::OnInputAccepted:
        case InputEvent::OnInputRejected:
        case InputEvent::OnInputSystemClosed:
            Show(false);
            break;
        default:
            break;
    }
}

Engine::Routine RoundStarter::CountDown(int count) {
    const TutorialBucket* entry = _startDisplayBucket ? _tutorialLibrary.Item(*_startDisplayBucket) : nullptr;
    if (!entry) co_return;
    const std::string key = _tutorialState ? std::string(_hintLocolizeKey) + std::string(Enum::NameOf(entry->Key()))
                                           : std::string(_urgeLocolizeKey);
    _dispayText = _localization ? Managers::Localize(*_localization, key) : key;
    // Copied before the first wait, since the entry pointer may not outlive a change to the
    // library.
    const float hold = _tutorialState ? entry->HintDelay : entry->UrgeDelay;
    const bool deactivate = entry->DeactivateHint;
    Show(true);
    while (count >= 0) {
        if (text) {
            text->SetText(count > 0 ? std::to_string(count) : _dispayText);
            scene().tweens().ShakeScale(text->transform(), 1, 1.0f, {.vibrato = 10, .randomness = 90, .fadeOut = true});
        }
        co_await Engine::Seconds(_countDownDelay);
        --count;
    }
    // The text went up on the count 0 pass, so it stays for _countDownDelay plus hold: with 1 and
    // 2 seconds, 3 in all.
    co_await Engine::Seconds(hold);
    if (!_tutorialState || deactivate) Show(false);
}

}  // namespace Assets::Scripts::Controllers
