/*
 * Simulates the two ad placements against a clock, without showing anything. Loading stores the
 * time at which a placement becomes ready, and showing clears that time and marks the one ad on
 * screen. Both placements share that marker, so neither is ready while an ad is open. An ad ends
 * through Finish, called by hand or from the per-frame update, which raises the closing callbacks.
 */
#include "Engine/Platform/DesktopAdsMediation.h"

namespace Engine {

DesktopAdsMediation::DesktopAdsMediation(const IClock& clock, DesktopAdsOptions options)
    : clock_(clock), options_(options) {}

void DesktopAdsMediation::Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) {
    AdsMediationBase::Initialize(settings, mainThread);
    rewardedReadyAt_ = clock_.Now() + options_.rewardedLoadSeconds;
}

std::string DesktopAdsMediation::CheckIntegration() {
    return IsInitialized() ? "desktop advertising: simulated interstitial and rewarded placements"
                           : "desktop advertising: not initialised";
}

void DesktopAdsMediation::LoadInterstitial() {
    if (!IsInitialized()) {
        // Before Initialize there is no queue to post to, so this callback runs inside the call.
        Deliver(InterstitialFailedToLoad, 1, std::string("not initialised"));
        return;
    }
    // A repeated load keeps the first ready time: with a 2 s load, calls at 10 and 11 both leave
    // it at 12.
    if (!interstitialReadyAt_) interstitialReadyAt_ = clock_.Now() + options_.interstitialLoadSeconds;
}

bool DesktopAdsMediation::IsInterstitialReady() const { return showing_ == Showing::None && Reached(interstitialReadyAt_); }

void DesktopAdsMediation::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Deliver(InterstitialFailedToShow, std::string("no interstitial is ready"));
        return;
    }
    interstitialReadyAt_.reset();  // shown once; the game loads the next
    showing_ = Showing::Interstitial;
    shownAt_ = clock_.Now();
}

bool DesktopAdsMediation::IsRewardedVideoReady() const { return showing_ == Showing::None && Reached(rewardedReadyAt_); }

void DesktopAdsMediation::ShowRewardedVideo() {
    if (!IsRewardedVideoReady()) {
        Deliver(RewardedVideoFailedToShow, std::string("no rewarded video is ready"));
        return;
    }
    rewardedReadyAt_.reset();
    showing_ = Showing::RewardedVideo;
    shownAt_ = clock_.Now();
}

double DesktopAdsMediation::SecondsLeft() const {
    if (showing_ == Showing::None) return 0;
    // Clamped at 0 because without autoFinish an ad stays open past its length.
    const double left = options_.videoSeconds - (clock_.Now() - shownAt_);
    return left > 0 ? left : 0;
}

void DesktopAdsMediation::WatchToEnd() { Finish(true); }
void DesktopAdsMediation::CloseEarly() { Finish(false); }

void DesktopAdsMediation::Finish(bool watched) {
    const Showing was = showing_;
    // Cleared before delivery, since a synchronous handler may query or show the other placement
    // at once.
    showing_ = Showing::None;
    if (was == Showing::Interstitial) {
        Deliver(InterstitialClosed);
    } else if (was == Showing::RewardedVideo) {
        if (watched) Deliver(RewardedVideoCompleted);
        Deliver(RewardedVideoClosed);
        rewardedReadyAt_ = clock_.Now() + options_.rewardedLoadSeconds;  // the service loads the next itself
    }
}

void DesktopAdsMediation::Update() {
    // With videoSeconds 5, an ad shown at 20 ends at the first update from 25 on, interstitials
    // included.
    if (options_.autoFinish && showing_ != Showing::None && clock_.Now() - shownAt_ >= options_.videoSeconds) WatchToEnd();
}

void DesktopAdsMediation::RunPhase(FramePhase phase, Scene&) {
    if (phase == FramePhase::PointerEvents) Update();
}

}  // namespace Engine
