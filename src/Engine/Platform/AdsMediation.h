#pragma once
// The advertising mediation service: one interstitial and one rewarded-video placement.
//
// Use: Initialize (with the user's consent and, normally, main-thread delivery), CheckIntegration, connect
// to the callbacks, LoadInterstitial, then ask IsReady and Show. Loading rewarded videos is the service's own
// business. With main-thread delivery every callback is posted to the MainThreadQueue given to Initialize
// and runs when the scene drains it at the start of a frame, never inside the call that caused it;
// without it callbacks run synchronously where they arise.
//
// Callbacks are Signals: keep the Subscription as long as the handler may run (an owner that goes away
// simply drops it). A callback posted before the subscriber went away is not delivered to it.

#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Signal.h"
#include "Engine/TaskQueue.h"

namespace Engine {

struct AdsSettings {
    bool consentAccepted = false;        // the user's consent status given to the networks
    bool callbacksOnMainThread = true;
};

class IAdsMediation {
public:
    virtual ~IAdsMediation() = default;

    // mainThread: where callbacks are posted with callbacksOnMainThread (not owned; outlives the service).
    virtual void Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) = 0;
    // A diagnostic of the integration; the text is for the log.
    virtual std::string CheckIntegration() = 0;

    virtual void LoadInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    [[nodiscard]] virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    Signal<int, const std::string&> InterstitialFailedToLoad;  // error code, message
    Signal<const std::string&> InterstitialFailedToShow;       // message
    Signal<> InterstitialClosed;
    Signal<const std::string&> RewardedVideoFailedToShow;      // message
    Signal<> RewardedVideoCompleted;                           // watched to the end; Closed follows
    Signal<> RewardedVideoClosed;
};

// Callback delivery shared by the implementations.
class AdsMediationBase : public IAdsMediation {
public:
    void Initialize(const AdsSettings& settings, MainThreadQueue* mainThread) override;
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    [[nodiscard]] const AdsSettings& settings() const { return settings_; }

protected:
    // Raises a callback on the main thread (posted) or now, per the settings.
    // A posted callback whose service has been destroyed meanwhile is dropped.
    template <class... Args>
    void Deliver(Signal<Args...>& signal, std::type_identity_t<Args>... args) {
        if (settings_.callbacksOnMainThread && mainThread_)
            mainThread_->Post([alive = std::weak_ptr<bool>(alive_), &signal, args...] {
                if (alive.lock()) signal.Raise(args...);
            });
        else
            signal.Raise(args...);
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // shared only with posted callbacks
    AdsSettings settings_;
    MainThreadQueue* mainThread_ = nullptr;
    bool initialized_ = false;
};

}  // namespace Engine
