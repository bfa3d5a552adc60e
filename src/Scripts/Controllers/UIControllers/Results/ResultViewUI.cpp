/*
 * Plays the results animation as one coroutine and announces when it ends or is cut short.
 * SetRoundsSpeed must have stored the figures first, because OnStartStateLoaded starts nothing
 * while the speeds are empty. The shared state is _speedFillingCoroutine: it is set while the fill
 * runs, and both ways out, the coroutine's own end and CutShort, empty it before raising
 * OnResultDisplayed. The round labels are separate from this and are written at Start and on a
 * language change.
 */
#include "Scripts/Controllers/UIControllers/Results/ResultViewUI.h"

#include <algorithm>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Scripts/Helpers/NumberText.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Controllers {

namespace {
void Show(Engine::Label* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}
}  // namespace

void ResultViewUI::SetRoundsSpeed(const std::vector<double>* speeds, float maxSpeed, double averageSpeed,
                                  double localRecord) {
    // The speeds are copied, so the caller's list may change afterwards; null leaves the list
    // empty, and then no animation starts.
    _speeds = speeds ? *speeds : std::vector<double>{};
    _maxSpeed = maxSpeed;
    _averageSpeed = averageSpeed;
    _localRecord = localRecord;
}

void ResultViewUI::RequireUpdate(const Packer& args) {
    if (args.Event == Enum::LevelManagerEvents::OnCloseStateLoaded) {
        CutShort();  // the player left the results
        return;
    }
    if (args.Event != Enum::LevelManagerEvents::OnStartStateLoaded || _speeds.empty()) return;
    // A restart drops the running fill without raising OnResultDisplayed; the new run raises it
    // when it ends.
    if (_speedFillingCoroutine) StopRoutine(_speedFillingCoroutine);
    _speedFillingCoroutine = StartRoutine(SpeedFilling(_maxSpeed, _localRecord));
}

void ResultViewUI::ResetUI() {
    if (_arrow) _arrow->SetLocalEulerAngles({0, 0, 90});
    auto clear = [](const UIRecordData& bar) {
        if (bar.SpeedBar) bar.SpeedBar->fillAmount = 0;
        if (bar.Text) bar.Text->SetText("");
    };
    for (const UIRecordData& bucket : _roundBuckets) clear(bucket);
    clear(_mainBarRecordData);
    Show(_leaderboardMatchText, false);
    Show(_leaderboardNumberText, false);
    Show(_localRecordText, false);
}

Engine::Routine ResultViewUI::SpeedFilling(float maxSpeed, double localRecord) {
    ResetUI();
    // A scale of zero or less becomes 1, so the divisions by it below stay defined.
    const float full = maxSpeed > 0 ? maxSpeed : 1.0f;
    const Engine::Time& time = scene().time();
    auto progress = [&](double start) {
        const double f = (time.RealtimeSinceStartup() - start) / _updateSpeed;
        // The clamp makes a late frame land on exactly 1, so the last pass of a loop draws the
        // full value.
        return std::clamp(f, 0.0, 1.0);
    };

    // Rounds beyond the buckets get no bar, and buckets beyond the rounds stay empty as ResetUI
    // left them.
    const std::size_t bars = std::min(_speeds.size(), _roundBuckets.size());
    for (std::size_t i = 0; i < bars; ++i) {
        const double start = time.RealtimeSinceStartup();
        for (;;) {
            const double f = progress(start);
            const UIRecordData& bucket = _roundBuckets[i];
            // With a speed of 6, a scale of 8 and f = 0.5, the fill is 0.375 and the number shows
            // 3.
            if (bucket.SpeedBar) bucket.SpeedBar->fillAmount = static_cast<float>(_speeds[i] / full * f);
            const float shown = static_cast<float>(_speeds[i]) * static_cast<float>(f);
            if (bucket.Text) bucket.Text->SetText(Helpers::NumberText(Helpers::RoundHalfEven(shown)));
            co_await Engine::NextFrame();
            if (f >= 1) break;
        }
    }

    // A zero average points to 90 degrees and a full-scale one to -90: 6 on a scale of 8 gives 90
    // - 135 = -45.
    const double target = 90 - 180 * _averageSpeed / full;
    const double start = time.RealtimeSinceStartup();
    for (;;) {
        const double f = progress(start);
        if (_mainBarRecordData.SpeedBar) _mainBarRecordData.SpeedBar->fillAmount = static_cast<float>(_averageSpeed / full * f);
        if (_mainBarRecordData.Text)
            _mainBarRecordData.Text->SetText(Helpers::NumberText(Helpers::RoundHalfEven(_averageSpeed * f)));
        if (_arrow) _arrow->SetLocalEulerAngles({0, 0, static_cast<float>(90 + (target - 90) * f)});
        co_await Engine::NextFrame();
        if (f >= 1) break;
    }

    // The average must be strictly above the record; on a tie the three verdict texts stay hidden.
    if (localRecord < _averageSpeed) {
        const int place = _leaderboard ? _leaderboard->GetUserPlace(_averageSpeed) : 0;
        if (place > 0) {
            Show(_leaderboardMatchText, true);
            if (_leaderboardNumberText) {
                Show(_leaderboardNumberText, true);
                _leaderboardNumberText->SetText(std::string(_numberChar) + std::to_string(place));
            }
        } else {
            Show(_localRecordText, true);
        }
    }
    // Emptied before the handlers run, so IsAnimating is already false for them and a CutShort
    // they cause does not raise the event again.
    _speedFillingCoroutine = {};
    OnResultDisplayed.Invoke();
}

void ResultViewUI::SetRoundLabels() {
    if (!_localization) return;
    for (std::size_t i = 0; i < _roundBuckets.size(); ++i)
        if (_roundBuckets[i].RoundText)
            _roundBuckets[i].RoundText->SetText(
                Managers::Localize(*_localization, _roundKey, {std::to_string(i + 1)}));
}

void ResultViewUI::Awake() {
    if (_localization) _languageChanged = _localization->LanguageChanged().Connect([this] { SetRoundLabels(); });
}

// The labels are right from the first showing, not only after a language change.
void ResultViewUI::Start() { SetRoundLabels(); }

void ResultViewUI::OnDestroy() { _languageChanged = {}; }

// Leaving the screen mid-animation cuts the showing short, not the result: the battle is over all the same,
// so those who keep it (the recorder saves a new best) hear it now.
void ResultViewUI::CutShort() {
    // The handle is empty once the animation has ended or been cut, so a close event followed by a
    // disable announces nothing twice.
    if (!_speedFillingCoroutine) return;
    StopRoutine(_speedFillingCoroutine);
    _speedFillingCoroutine = {};
    OnResultDisplayed.Invoke();
}

void ResultViewUI::Unsubscribe() {
    InterfaceDependencyInjection::Unsubscribe();
    CutShort();
}

}  // namespace Assets::Scripts::Controllers
