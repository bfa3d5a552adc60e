/*
 * Records calls as text and lets a test decide readiness and outcomes. The Show methods deliver a
 * callback only when the placement is not ready; after a successful show the test must call an
 * outcome method such as CompleteRewardedVideo. A show leaves the readiness fields untouched, so
 * the placement stays ready until the test changes them.
 */
#include "Engine/Platform/FakeAdsMediation.h"

#include <algorithm>

namespace Engine {

void FakeAdsMediation::Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) {
    AdsMediationBase::Initialize(settings, mainThread);
    calls_.push_back(std::string("Initialize consent=") + (settings.consentAccepted ? "1" : "0") +
                     " mainThread=" + (settings.callbacksOnMainThread ? "1" : "0"));
}

std::string FakeAdsMediation::CheckIntegration() {
    calls_.emplace_back("CheckIntegration");
    return "fake advertising";
}

bool FakeAdsMediation::Ready(bool flag, const std::optional<double>& at) const {
    // Either source is enough: a true flag wins over a time still ahead, and a time without a
    // clock counts as not ready.
    return flag || (at && clock && clock->Now() >= *at);
}

bool FakeAdsMediation::IsInterstitialReady() const { return Ready(interstitialReady, interstitialReadyAt); }

bool FakeAdsMediation::IsRewardedVideoReady() const {
    // Counted even though the method is const, which is why the counter is mutable.
    ++rewardedQuestions_;
    return Ready(rewardedReady, rewardedReadyAt);
}

void FakeAdsMediation::ShowInterstitial() {
    calls_.emplace_back("ShowInterstitial");
    if (!IsInterstitialReady()) Deliver(InterstitialFailedToShow, std::string("no interstitial is ready"));
}

void FakeAdsMediation::ShowRewardedVideo() {
    calls_.emplace_back("ShowRewardedVideo");
    // Asks Ready directly, not IsRewardedVideoReady, so that a show does not add to the question
    // count tests read.
    if (!Ready(rewardedReady, rewardedReadyAt)) Deliver(RewardedVideoFailedToShow, std::string("no rewarded video is ready"));
}

void FakeAdsMediation::CompleteRewardedVideo() {
    Deliver(RewardedVideoCompleted);
    Deliver(RewardedVideoClosed);
}

void FakeAdsMediation::CloseRewardedVideo() { Deliver(RewardedVideoClosed); }
void FakeAdsMediation::FailRewardedVideoShow(const std::string& message) { Deliver(RewardedVideoFailedToShow, message); }
void FakeAdsMediation::FailInterstitialLoad(int code, const std::string& message) { Deliver(InterstitialFailedToLoad, code, message); }
void FakeAdsMediation::FailInterstitialShow(const std::string& message) { Deliver(InterstitialFailedToShow, message); }
void FakeAdsMediation::CloseInterstitial() { Deliver(InterstitialClosed); }

int FakeAdsMediation::Count(std::string_view call) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
        // Matches a whole entry or its first words up to a space: "Initialize" counts "Initialize
        // consent=1 mainThread=1", but "Show" does not count "ShowInterstitial". The size test
        // comes first so that the index after the prefix is valid.
        return c == call || (c.size() > call.size() && c.compare(0, call.size(), call) == 0 && c[call.size()] == ' ');
    }));
}

}  // namespace Engine
