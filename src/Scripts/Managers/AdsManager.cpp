/*
 * Turns requests for ads into calls on the mediation service, and the service's signals back into
 * answers for the caller. Awake connects the signals; a rewarded request is then shown at once,
 * waits in a routine, or is answered false on the spot. Once a video is showing, its close or
 * failed-to-show signal ends the request through Deliver. _rewardedInFlight ties these steps
 * together: rewarded signals that arrive while it is false are ignored. Interstitials run beside
 * this in a loop of load, show, close and load again.
 */
#include "Scripts/Managers/AdsManager.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"

namespace Assets::Scripts::Managers {

void AdsManager::Awake() {
    _achievementPackage.Event = Enum::InteractionEvents::OnAdvertisementWatched;
    if (_mediation) {
        Engine::AdsSettings settings;
        settings.consentAccepted = true;
        settings.callbacksOnMainThread = true;
        _mediation->Initialize(settings, &scene().mainThread());
        Engine::Log::Info("AdsManager: " + _mediation->CheckIntegration());

        // The interstitial handlers are connected before the first load is requested, so a load
        // that fails right away still gets its retry.
        _mediationSubscriptions.push_back(_mediation->InterstitialFailedToLoad.Connect(
            [this](int code, const std::string& message) { OnInterstitialLoadFailed(code, message); }));
        _mediationSubscriptions.push_back(_mediation->InterstitialClosed.Connect([this] { OnInterstitialClosed(); }));
        _mediationSubscriptions.push_back(_mediation->InterstitialFailedToShow.Connect([](const std::string&) {}));
        _mediation->LoadInterstitial();

        _mediationSubscriptions.push_back(_mediation->RewardedVideoClosed.Connect([this] { OnRewardedClosed(); }));
        _mediationSubscriptions.push_back(_mediation->RewardedVideoFailedToShow.Connect(
            [this](const std::string& message) { OnRewardedFailedToShow(message); }));
        _mediationSubscriptions.push_back(_mediation->RewardedVideoCompleted.Connect([this] { OnRewardedCompleted(); }));
    }
    // A missing key, or no preference store, starts the counter at 0.
    _intCounter = _preferences ? _preferences->GetInt(INT_COUNTER_KEY, 0) : 0;
}

// The waiting routine stops with the object; its caller still gets its answer, and the request no longer
// counts as in flight (or every later request would be refused). Disabling the component alone keeps it
// running; on destruction nobody is left to answer for.
void AdsManager::OnDisable() {
    if (!_waitingForVideo || IsDestroyed() || gameObject().activeInHierarchy()) return;
    _waitingForVideo = false;
    if (_loadingAdsUIController) _loadingAdsUIController->LoadPanelActivate(false);
    Deliver(false);
}

// The handlers capture a raw this, so the subscriptions must not outlive the object.
void AdsManager::OnDestroy() { _mediationSubscriptions.clear(); }

bool AdsManager::HasInternet() const { return _application && _application->Reachability() != Engine::InternetReachability::NotReachable; }

// --- Rewarded video ----------------------------------------------------------------------------------------

void AdsManager::ShowRewardVideo(ResultCallback onEndVideo, bool withLoading, bool /*showInt*/) {
    if (_rewardedInFlight) {
        if (onEndVideo) onEndVideo(false);
        return;
    }
    const bool online = HasInternet() && _mediation;
    if (online && _mediation->IsRewardedVideoReady()) {
        // Callback and flag are set before the video is shown, because the signal handlers drop
        // whatever arrives while nothing is in flight.
        _onEndVideo = std::move(onEndVideo);
        _rewardedInFlight = true;
        ShowRewardedNow();
    } else if (online && withLoading && !gameObject().activeInHierarchy()) {
        // The waiting routine cannot run on an inactive object: nobody would ever answer, and the request would
        // stay in flight and refuse every later one.
        if (onEndVideo) onEndVideo(false);
    } else if (online && withLoading) {
        _onEndVideo = std::move(onEndVideo);
        _rewardedInFlight = true;
        _waitingForVideo = true;
        StartRoutine(WaitForRewardedVideo());
    } else if (onEndVideo) {
        // Reached when offline, or when no video is ready and the caller did not ask to wait.
        onEndVideo(false);
    }
}

// Clears the mark left by an earlier video, so that one closed early is not reported as watched.
// Expects the callback and the in-flight flag to be set already.
void AdsManager::ShowRewardedNow() {
    _isRewardVideoEnds = false;
    _mediation->ShowRewardedVideo();
}

// Asks for the video at 0, 1, 2, ... seconds while below the limit; internet access is not asked again.
Engine::Routine AdsManager::WaitForRewardedVideo() {
    float waited = 0;
    if (_loadingAdsUIController) _loadingAdsUIController->LoadPanelActivate(true);
    for (;;) {
        // The limit is tested before the video, so with a limit of 3 the service is asked with
        // waited at 0, 1 and 2; at 3 the request is answered false, even if a video has just
        // become ready. A limit of 0 gives up without asking.
        if (waited >= _waitingLimit) {
            _waitingForVideo = false;
            if (_loadingAdsUIController) _loadingAdsUIController->LoadPanelActivate(false);
            Deliver(false);
            co_return;
        }
        if (_mediation->IsRewardedVideoReady()) {
            // Waiting ends here but the request stays in flight: the answer now comes from the
            // signals, and OnDisable must no longer answer false for a video already handed to the
            // service.
            _waitingForVideo = false;
            if (_loadingAdsUIController) _loadingAdsUIController->LoadPanelActivate(false);
            ShowRewardedNow();
            co_return;
        }
        // Counts passes, which equal seconds only while _rewardPendingDelay is 1.
        waited += 1;
        co_await Engine::Seconds(_rewardPendingDelay);
    }
}

// Ends the request before calling back: the callback is moved out and the flag cleared first, so
// the caller may ask for another video from inside its callback without being refused or having
// the new callback wiped.
void AdsManager::Deliver(bool result) {
    ResultCallback callback = std::move(_onEndVideo);
    _onEndVideo = nullptr;
    _rewardedInFlight = false;
    if (callback) callback(result);
}

// Only marks the video as watched; the caller hears of it when the video closes.
void AdsManager::OnRewardedCompleted() {
    if (_rewardedInFlight) _isRewardVideoEnds = true;
}

void AdsManager::OnRewardedFailedToShow(const std::string& message) {
    if (!_rewardedInFlight) return;
    Engine::Log::Warning("AdsManager: rewarded video failed to show: " + message);
    Deliver(false);
}

void AdsManager::OnRewardedClosed() {
    if (!_rewardedInFlight) return;
    --_rewardAdsPerDay;
    if (_preferences) _preferences->SetInt(REWARD_ADS_PER_DAY, _rewardAdsPerDay);
    // Copied before Deliver, since the callback may start another video and ShowRewardedNow would
    // reset the member.
    const bool watched = _isRewardVideoEnds;
    Deliver(watched);
    if (watched) RaiseOnTriggered(_achievementPackage);
}

// --- Interstitial ------------------------------------------------------------------------------------------

void AdsManager::ShowInterstitialAd(const ResultCallback& onEndInterestitial) {
    bool shown = false;
    if (HasInternet() && _mediation && _mediation->IsInterstitialReady()) {
        _intCounter = 0;
        if (_preferences) _preferences->SetInt(INT_COUNTER_KEY, 0);
        _mediation->ShowInterstitial();
        shown = true;
    }
    // Runs right after the show call, not when the interstitial closes; true means it was handed
    // to the service.
    if (onEndInterestitial) onEndInterestitial(shown);
}

// Takes one off the counter and stores it, without stepping below 0: 3 becomes 2, 0 stays 0.
// Showing an interstitial is what sets it straight to 0.
void AdsManager::ResetIntCounter() {
    if (_intCounter > 0) --_intCounter;
    if (_preferences) _preferences->SetInt(INT_COUNTER_KEY, _intCounter);
}

// Each failed load schedules one new attempt after _loadInterstitialDelay seconds, so repeated
// failures keep retrying at that pace instead of in a tight loop.
void AdsManager::OnInterstitialLoadFailed(int code, const std::string& message) {
    Engine::Log::Warning("AdsManager: interstitial failed to load (" + std::to_string(code) + "): " + message);
    StartRoutine(ReloadInterstitialLater());
}

Engine::Routine AdsManager::ReloadInterstitialLater() {
    co_await Engine::Seconds(_loadInterstitialDelay);
    if (_mediation) _mediation->LoadInterstitial();
}

void AdsManager::OnInterstitialClosed() {
    if (_mediation) _mediation->LoadInterstitial();
}

}  // namespace Assets::Scripts::Managers
