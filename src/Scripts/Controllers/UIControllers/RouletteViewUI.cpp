/*
 * Keeps a cursor swinging by a chain of tweens, each completion starting the next through
 * RotateCursor, and turns a button click into one of two events. InitRoulette and SetReward supply
 * the sections and the gain before the first RotateCursor. A stop freezes the cursor, fixes the
 * section and waits for the video's answer in ClaimRewardCallback, which either raises
 * OnRouletteStopped or sets the cursor swinging again. A skip raises OnRouletteSkipped directly or
 * from the interstitial's callback.
 */
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"

#include <algorithm>
#include <string>

#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Scripts/Managers/AdsManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/UIElements/Displayables/RewardCells.h"

namespace Assets::Scripts::Controllers {

using Enum::AnalyticsEnum;
using Managers::AnalyticsManager;
using UIElements::DisplayableRouletteCell;

void RouletteViewUI::Awake() {
    if (_stopBtn) _stopBtn->onClick.AddListener(this, [this] { StopRoulette(); });
    if (_skipBtn) _skipBtn->onClick.AddListener(this, [this] { SkipRoulette(); });
}

void RouletteViewUI::OnDestroy() { _cursorTween.Kill(); }

void RouletteViewUI::LateUpdate() {
    if (!_views.empty()) ShowStopLabel(RatioOf(SectionUnderCursor()));
}

DisplayableRouletteCell* RouletteViewUI::SectionUnderCursor() const {
    float angle = _cursor ? _cursor->localEulerAngles().z : 0;
    // Folds angles above 90 into the negative range the sections use: 350 becomes -10, 270 becomes
    // -90.
    if (angle > 90) angle -= 360;
    DisplayableRouletteCell* cell = GetSection(angle);
    // Null comes back only when there are no sections or the first entry itself is null.
    return cell || _views.empty() ? cell : _views.front();
}

// Sections are appended, so ClearRoulette has to come before a second call or the old ones stay in
// the row.
void RouletteViewUI::InitRoulette(const Data::RouletteViewLibrary& library) {
    for (const Data::PresentBucket& bucket : library.Content()) {
        DisplayableRouletteCell* cell = bucket.Key();
        _views.push_back(cell);
        if (cell && cell->RatioView) cell->RatioView->SetText("x" + std::to_string(bucket.Ratio));
    }
    _currentView = _views.empty() ? nullptr : _views.front();
    _buckets = library;
}

void RouletteViewUI::SetReward(int gain) {
    _gain = gain;
    if (_skipBtnText) _skipBtnText->SetText(std::to_string(gain));
}

int RouletteViewUI::RatioOf(const DisplayableRouletteCell* cell) const {
    const Data::PresentBucket* bucket = _buckets.Item(const_cast<DisplayableRouletteCell*>(cell));
    return bucket ? bucket->Ratio : 0;
}

void RouletteViewUI::ShowStopLabel(int ratio) {
    if (_stopBtnText) _stopBtnText->SetText(std::to_string(_gain * ratio));
}

// _currentView is the section the cursor is heading for, not the one it is over; a stop therefore
// uses SectionUnderCursor. With four sections, index 3 turns the direction and leads to 2, and
// index 0 leads to 1. A single section is clamped to index 0.
void RouletteViewUI::RotateCursor() {
    if (_views.empty()) return;
    const auto found = std::find(_views.begin(), _views.end(), _currentView);
    const int i = found == _views.end() ? -1 : static_cast<int>(found - _views.begin());
    const int last = static_cast<int>(_views.size()) - 1;
    if (i <= 0) _increment = 1;
    else if (i >= last) _increment = -1;
    // An unknown section counts as before the first, so the cursor starts again from section 0.
    _currentView = _views[static_cast<std::size_t>(std::clamp(i + _increment, 0, last))];
    if (!_cursor || !_currentView) return;
    _cursorTween.Kill();
    // The completion holds a Ref instead of a bare pointer, so it does nothing once the view is
    // gone, and an empty row ends the chain.
    _cursorTween = scene().tweens().RotateTo(*_cursor, {0, 0, _currentView->ZAngle}, _duration, Engine::TurnPath::Shortest,
                                             {.easing = Engine::Easing::Linear, .space = Engine::Space::Local,
                                              .onComplete = [self = Engine::Ref<RouletteViewUI>(this)] {
                                                  if (RouletteViewUI* view = self.Get(); view && !view->_views.empty())
                                                      view->RotateCursor();
                                              }});
}

void RouletteViewUI::StopRoullete() { _cursorTween.Kill(); }

void RouletteViewUI::SetButtonsInteractable(bool on) {
    if (_stopBtn) _stopBtn->interactable = on;
    if (_skipBtn) _skipBtn->interactable = on;
}

DisplayableRouletteCell* RouletteViewUI::GetSection(float angle) const {
    // Both ends are excluded: between sections -30..0 and 0..30, an angle of exactly 0 belongs to
    // neither, and SectionUnderCursor then falls back to the first.
    for (DisplayableRouletteCell* cell : _views)
        if (cell && cell->InintialAngle < angle && angle < cell->FinalAngle) return cell;
    return nullptr;
}

void RouletteViewUI::StopRoulette() {
    SetButtonsInteractable(false);
    // The cursor must stand still before its section is read; section and multiplier are then kept
    // for the callback, which may come much later.
    _cursorTween.Kill();
    _selectedCell = SectionUnderCursor();
    _selectedBucket = _buckets.Item(_selectedCell);
    const int ratio = _selectedBucket ? _selectedBucket->Ratio : 0;
    AnalyticsManager::Instance().AdsRoundWinClaimReward(AnalyticsEnum::Ads_round_win_claim_reward_click, ratio);
    // Without an ads manager the stop is treated like a failed video: nothing is paid and the
    // cursor swings on.
    if (!_adsManager) {
        ClaimRewardCallback(false);
        return;
    }
    _adsManager->ShowRewardVideo(
        [self = Engine::Ref<RouletteViewUI>(this)](bool success) {
            if (RouletteViewUI* view = self.Get()) view->ClaimRewardCallback(success);
        },
        true, false);
}

void RouletteViewUI::ClaimRewardCallback(bool success) {
    if (!success) {
        SetButtonsInteractable(true);
        RotateCursor();  // swings on; nothing is paid
        return;
    }
    const int ratio = _selectedBucket ? _selectedBucket->Ratio : 0;
    ShowStopLabel(ratio);
    // The packer lives only for this call, so a handler that needs the section later must copy the
    // pointer out.
    StoppedPacker args;
    args.Sender = _selectedCell;
    OnRouletteStopped.Invoke(args);
    AnalyticsManager::Instance().AdsRoundWinClaimReward(AnalyticsEnum::Ads_round_win_claim_reward_success, ratio);
}

// Unlike a stop, a skip leaves the cursor swinging while the interstitial is up.
void RouletteViewUI::SkipRoulette() {
    SetButtonsInteractable(false);
    if (_isInterstitialAllowed && _adsManager) {
        _adsManager->ShowInterstitialAd([self = Engine::Ref<RouletteViewUI>(this)](bool success) {
            if (RouletteViewUI* view = self.Get()) view->InterstitialAdsCallback(success);
        });
        return;
    }
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Game_round_win_claim_reward);
    OnRouletteSkipped.Invoke();
}

// The result is ignored, so a failed interstitial still completes the skip.
void RouletteViewUI::InterstitialAdsCallback(bool) {
    AnalyticsManager::Instance().LogEvent(AnalyticsEnum::Game_round_win_claim_reward);
    OnRouletteSkipped.Invoke();
}

// The running tween is not killed: it finishes its turn, finds no sections and starts no other.
// LateUpdate also stops writing the stop label.
void RouletteViewUI::ClearRoulette() {
    _views.clear();
    _gain = 0;
}

}  // namespace Assets::Scripts::Controllers
