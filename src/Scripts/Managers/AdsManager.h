#pragma once
// The game's single door to the advertising mediation service: keeps one interstitial loaded, shows rewarded
// videos on request and tells the caller whether the video was watched to the end, and shows the interstitial
// on request. A rewarded video watched to the end is also announced as OnAdvertisementWatched, after the
// caller's callback.
//
// One rewarded video is in flight at a time: from the accepted request (also while it waits for a video to
// load) until its result is delivered. The result is delivered exactly once: the callback is remembered
// before the video is shown and forgotten when it is called. A second request while one is in flight is
// answered false at once, so no earlier caller loses its answer.
//
// Mediation callbacks arrive on the main thread (the service is told so at start-up).

#include <functional>
#include <string>
#include <string_view>

#include "Corvel/Legacy/EventSystems/ArgPacker.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Engine {
class IAdsMediation;
class IApplication;
class IPreferenceStore;
}  // namespace Engine

namespace Assets::Scripts::Controllers {
class LoadingAdsUIController;
}

namespace Assets::Scripts::Managers {

class DataManager;
class GameManager;

class AdsManager : public Engine::Component, public Corvel::EventSystems::Publisher<Enum::InteractionEvents> {
public:
    using ResultCallback = std::function<void(bool)>;

    // Authored
    GameManager* _gameManager = nullptr;  // not read
    DataManager* _dataManager = nullptr;
    Controllers::LoadingAdsUIController* _loadingAdsUIController = nullptr;
    int _shouldShowIntCounter = 0;
    float _waitingLimit = 3;                   // seconds to wait for a rewarded video that is not ready
    int _adsWatchMaxCount = 5;                 // the per-day limit (never enforced)
    float _adsCounterResetTime = 86'000'000;   // the per-day period (never read)
    // Platform services handed over by the assembly; they outlive the scene.
    Engine::IAdsMediation* _mediation = nullptr;
    Engine::IApplication* _application = nullptr;  // internet reachability
    Engine::IPreferenceStore* _preferences = nullptr;

    static constexpr std::string_view INT_COUNTER_KEY = "int_ad_counter";
    static constexpr std::string_view REWARD_ADS_COUNT_PER_DAY_TIME = "RewardAdsCountPerDayTime";
    static constexpr std::string_view REWARD_ADS_PER_DAY = "RewardAdsPerDay";

    // onEndVideo(true) when the video was watched to the end, false otherwise (offline, not ready in time,
    // failed to show, closed early, another rewarded video already in flight, or not ready while this object is
    // inactive, so that it cannot wait). showInt is not read.
    void ShowRewardVideo(ResultCallback onEndVideo, bool withLoading, bool showInt);
    // Shows the interstitial when it is ready; the callback is called at once with whether it was shown.
    void ShowInterstitialAd(const ResultCallback& onEndInterestitial);
    [[nodiscard]] bool CheckShouldShowInt() const { return _intCounter >= _shouldShowIntCounter; }
    void ResetIntCounter();

    [[nodiscard]] bool IsRewardedInFlight() const { return _rewardedInFlight; }
    [[nodiscard]] int IntCounter() const { return _intCounter; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForRewardedVideo();
    void ShowRewardedNow();
    void Deliver(bool result);
    [[nodiscard]] bool HasInternet() const;

    void OnInterstitialLoadFailed(int code, const std::string& message);
    void OnInterstitialClosed();
    void OnRewardedCompleted();
    void OnRewardedFailedToShow(const std::string& message);
    void OnRewardedClosed();
    Engine::Routine ReloadInterstitialLater();

    static constexpr float _loadInterstitialDelay = 3;
    static constexpr float _rewardPendingDelay = 1;

    ResultCallback _onEndVideo;
    bool _rewardedInFlight = false;
    bool _waitingForVideo = false;  // the waiting routine runs
    int _intCounter = 0;
    bool _isRewardVideoEnds = false;
    int _rewardAdsPerDay = 0;
    Corvel::EventSystems::ArgPacker<Engine::Component*, Enum::InteractionEvents> _achievementPackage;
    std::vector<Engine::Subscription> _mediationSubscriptions;
};

}  // namespace Assets::Scripts::Managers
