#pragma once
// The multiplier roulette on the win panel: a cursor swings back and forth over a row of sections, each with
// a multiplier. Stop asks for a rewarded video and, when it was watched, announces the section under the
// cursor (OnRouletteStopped); skip announces OnRouletteSkipped, after an interstitial when allowed. The view
// pays nothing itself: BonusRoulette hears it and pays through the coin channel.
//
// The cursor: each step turns it, by the shortest way and with linear easing, over _duration seconds to the
// next section's ZAngle, bouncing at both ends (from the first section: 1, 2, ..., last, last-1, ..., 0, 1...).
// The stop label always shows the gain times the multiplier of the section under the cursor as it is drawn
// (the section a stop would take), so that a stop pays what its button shows. A new visit continues from
// where the last one left the cursor.
//
// Both events run their handlers synchronously inside the button's click or the advertising callback.
//
// One payout per visit: a click on either button blocks both until its outcome is known. A failed video
// frees them again; a payout leaves them blocked until SetButtonsInteractable(true) at the next visit's start,
// so neither a second click nor the other button pays twice.

#include "Corvel/Legacy/EventSystems/ArgPacker.h"
#include "Corvel/Legacy/EventSystems/HandlerList.h"
#include "Engine/Component.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Data/RewardsData.h"
#include "Scripts/Enum/GameManagerEvents.h"

namespace Engine {
class Button;
class Label;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::UIElements {
class DisplayableRouletteCell;
}

namespace Assets::Scripts::Managers {
class AdsManager;
}

namespace Assets::Scripts::Controllers {

class RouletteViewUI : public Engine::Component {
public:
    // Sender = the chosen section; Event left at its default.
    using StoppedPacker = Corvel::EventSystems::ArgPacker<UIElements::DisplayableRouletteCell*, Enum::GameManagerEvents>;
    using StoppedHandler = Corvel::EventSystems::Delegate<void(const StoppedPacker&)>;
    using SkippedHandler = Corvel::EventSystems::Delegate<void()>;

    Corvel::EventSystems::HandlerList<void(const StoppedPacker&)> OnRouletteStopped;  // a stop paid for by a video
    Corvel::EventSystems::HandlerList<void()> OnRouletteSkipped;

    // Authored
    Managers::AdsManager* _adsManager = nullptr;
    Engine::Transform* _cursor = nullptr;
    float _duration = 0.2f;  // seconds from one section to the next
    Engine::Button* _stopBtn = nullptr;
    Engine::Button* _skipBtn = nullptr;
    Engine::Label* _stopBtnText = nullptr;
    Engine::Label* _skipBtnText = nullptr;

    // Takes the sections, in order, from the library and labels each "x" and its multiplier.
    void InitRoulette(const Data::RouletteViewLibrary& library);
    // The base gain, shown on the skip label.
    void SetReward(int gain);
    // One step of the cursor; the next follows when it arrives.
    void RotateCursor();
    // Stops the cursor where it stands (the transition closes).
    void StopRoullete();
    // The button handlers.
    void StopRoulette();
    void SkipRoulette();
    // The first section whose open interval holds `angle` (degrees, -270..90), or nullptr.
    [[nodiscard]] UIElements::DisplayableRouletteCell* GetSection(float angle) const;
    void ClaimRewardCallback(bool success);
    void InterstitialAdsCallback(bool success);
    void ClearRoulette();
    void AllowInterstitial(bool flag) { _isInterstitialAllowed = flag; }
    void SetButtonsInteractable(bool on);

    [[nodiscard]] int Gain() const { return _gain; }
    [[nodiscard]] bool IsInterstitialAllowed() const { return _isInterstitialAllowed; }
    [[nodiscard]] UIElements::DisplayableRouletteCell* CurrentView() const { return _currentView; }
    [[nodiscard]] UIElements::DisplayableRouletteCell* SelectedCell() const { return _selectedCell; }
    [[nodiscard]] const std::vector<UIElements::DisplayableRouletteCell*>& Views() const { return _views; }

    void Awake() override;
    // After the tweens: the stop label follows the cursor.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] int RatioOf(const UIElements::DisplayableRouletteCell* cell) const;
    // The section under the cursor as a stop takes it: the first section when the angle lies in none.
    [[nodiscard]] UIElements::DisplayableRouletteCell* SectionUnderCursor() const;
    void ShowStopLabel(int ratio);

    std::vector<UIElements::DisplayableRouletteCell*> _views;
    int _increment = 1;
    int _gain = 600;
    Data::RouletteViewLibrary _buckets;
    UIElements::DisplayableRouletteCell* _currentView = nullptr;
    UIElements::DisplayableRouletteCell* _selectedCell = nullptr;
    const Data::PresentBucket* _selectedBucket = nullptr;
    bool _isInterstitialAllowed = false;
    Engine::Tween _cursorTween;
};

}  // namespace Assets::Scripts::Controllers
