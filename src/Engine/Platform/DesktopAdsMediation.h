#pragma once
// The advertising service on the desktop: no network, a simulated placement of each kind.
//
// The rewarded video starts loading at Initialize and again after each close; it is ready
// `rewardedLoadSeconds` later by the injected clock. LoadInterstitial makes the interstitial ready
// `interstitialLoadSeconds` later. A shown placement runs until the player watches it to the end
// (WatchToEnd: a rewarded video reports Completed, then Closed) or closes it early (CloseEarly: Closed
// only); with autoFinish it ends by itself, watched, after `videoSeconds`. Showing a placement that is not
// ready reports failed-to-show. Add the service to the scene as a frame system so that time is checked
// every frame.

#include <optional>

#include "Engine/FrameOrder.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Time.h"

namespace Engine {

struct DesktopAdsOptions {
    double rewardedLoadSeconds = 1.5;
    double interstitialLoadSeconds = 2.0;
    double videoSeconds = 5.0;  // a shown placement's length with autoFinish
    bool autoFinish = true;     // the headless game has no player to close a placement
};

class DesktopAdsMediation final : public AdsMediationBase, public IFrameSystem {
public:
    enum class Showing { None, Interstitial, RewardedVideo };

    explicit DesktopAdsMediation(const IClock& clock, DesktopAdsOptions options = {});

    void Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) override;
    std::string CheckIntegration() override;
    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo() override;

    // The player's side of a shown placement.
    [[nodiscard]] Showing showing() const { return showing_; }
    // Seconds until a shown placement ends by itself (autoFinish), 0 when nothing is shown.
    [[nodiscard]] double SecondsLeft() const;
    void WatchToEnd();
    void CloseEarly();

    // Ends a placement whose time is up (autoFinish). Called every frame through RunPhase.
    void Update();
    void RunPhase(FramePhase phase, Scene& scene) override;

private:
    [[nodiscard]] bool Reached(const std::optional<double>& at) const { return at && clock_.Now() >= *at; }
    void Finish(bool watched);

    const IClock& clock_;
    DesktopAdsOptions options_;
    std::optional<double> interstitialReadyAt_;
    std::optional<double> rewardedReadyAt_;
    Showing showing_ = Showing::None;
    double shownAt_ = 0;
};

}  // namespace Engine
