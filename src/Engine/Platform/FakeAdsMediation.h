#pragma once
// A scriptable advertising service for tests. Readiness is set directly, or as a time on an injected
// clock from which the placement is ready. Show calls are recorded; a show of a placement that is not
// ready reports failed-to-show as the real service does. The outcome of a shown placement is chosen by the
// test (CompleteRewardedVideo, CloseRewardedVideo, ...) and delivered like the real service's callbacks.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/AdsMediation.h"
#include "Engine/Time.h"

namespace Engine {

class FakeAdsMediation final : public AdsMediationBase {
public:
    bool interstitialReady = false;
    bool rewardedReady = false;
    const IClock* clock = nullptr;             // for the *ReadyAt times
    std::optional<double> interstitialReadyAt;
    std::optional<double> rewardedReadyAt;

    void Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) override;
    std::string CheckIntegration() override;
    void LoadInterstitial() override { calls_.emplace_back("LoadInterstitial"); }
    [[nodiscard]] bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo() override;

    // Outcomes.
    void CompleteRewardedVideo();  // Completed, then Closed
    void CloseRewardedVideo();     // Closed before the end
    void FailRewardedVideoShow(const std::string& message);
    void FailInterstitialLoad(int code, const std::string& message);
    void FailInterstitialShow(const std::string& message);
    void CloseInterstitial();

    // "Initialize consent=1 mainThread=1", "CheckIntegration", "LoadInterstitial", "ShowInterstitial",
    // "ShowRewardedVideo", in call order (readiness questions are counted, not listed).
    [[nodiscard]] const std::vector<std::string>& Calls() const { return calls_; }
    [[nodiscard]] int Count(std::string_view call) const;
    [[nodiscard]] int RewardedReadyQuestions() const { return rewardedQuestions_; }

private:
    [[nodiscard]] bool Ready(bool flag, const std::optional<double>& at) const;

    std::vector<std::string> calls_;
    mutable int rewardedQuestions_ = 0;
};

}  // namespace Engine
