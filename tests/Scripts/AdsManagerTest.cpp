/*
 * Drives the ads manager through rewarded videos and interstitials with a scripted mediation, a
 * scripted network state and a clock that moves only when frames are stepped. A rewarded request
 * is refused, shown at once, or made to wait behind the loading overlay while readiness is checked
 * each second; its result later goes to the caller's callback. Results and achievement
 * announcements land in one shared log, so the tests can check their order as well as their
 * number. The fixture sets every dependency before booting the scene, because start-up already
 * talks to the mediation.
 */
#include "Scripts/Managers/AdsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Engine/Platform/Application.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Canvas.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"

namespace {

using Assets::Scripts::Controllers::LoadingAdsUIController;
using Assets::Scripts::Enum::InteractionEvents;
using Assets::Scripts::Managers::AdsManager;

// Hears the achievement announcement and records it next to the caller's results.
struct Listener {
    // Points at the fixture's own log, the one `Recorder` writes to, which is what makes the order
    // of results and announcements visible.
    std::vector<std::string>* log;
    void OnTriggered(const Corvel::EventSystems::ArgPacker<Engine::Component*, InteractionEvents>& args) {
        log->push_back(args.Event == InteractionEvents::OnAdvertisementWatched ? "watched" : "other");
    }
};

struct AdsFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::FakeAdsMediation mediation;
    Engine::FakeApplication application;
    Engine::MemoryPreferenceStore preferences;
    AdsManager* ads = nullptr;
    LoadingAdsUIController* overlay = nullptr;
    Engine::GameObject* overlayPanel = nullptr;
    std::vector<std::string> log;  // results and announcements in order
    Listener listener{&log};

    void SetUp() override {
        // Sharing the driver's clock lets `rewardedReadyAt` be given in the same time that the
        // frames advance.
        mediation.clock = &driver.clock;
        auto& scene = *driver.scene;
        auto& overlayRoot = scene.CreateObject("Overlay");
        overlayPanel = &scene.CreateObject("LoadPanel", &overlayRoot.transform());
        // Starts hidden, so an active panel later can only mean that the manager opened the
        // overlay.
        overlayPanel->SetActive(false);
        overlay = &overlayRoot.AddComponent<LoadingAdsUIController>();
        overlay->_loadPanel = overlayPanel;
        ads = &scene.CreateObject("Ads").AddComponent<AdsManager>();
        ads->_mediation = &mediation;
        ads->_application = &application;
        ads->_preferences = &preferences;
        ads->_loadingAdsUIController = overlay;
        ads->AddOnTriggered(AdsManager::Handler::Bind<&Listener::OnTriggered>(listener));
        // Last on purpose: waking the manager initialises the mediation and loads an interstitial,
        // so the pointers set above must already be there.
        scene.Boot();
    }

    // The callback writes the name and outcome as one entry, such as "first:false". It keeps the
    // bare pointer to the name, so pass string literals or text that outlives the request.
    AdsManager::ResultCallback Recorder(const char* name = "result") {
        return [this, name](bool watched) { log.push_back(std::string(name) + (watched ? ":true" : ":false")); };
    }
    // Steps frames until the fake clock reads `seconds` since boot.
    void StepTo(double seconds) {
        while (driver.clock.Now() + 1e-9 < seconds) driver.Step();
    }
};

TEST_F(AdsFixture, StartUpInitialisesWithConsentAndLoadsAnInterstitial) {
    // At least three rather than exactly three: the test fixes the order of the first calls and
    // leaves room for later ones.
    ASSERT_GE(mediation.Calls().size(), 3u);
    EXPECT_EQ(mediation.Calls()[0], "Initialize consent=1 mainThread=1");
    EXPECT_EQ(mediation.Calls()[1], "CheckIntegration");
    EXPECT_EQ(mediation.Calls()[2], "LoadInterstitial");
}

TEST_F(AdsFixture, OfflineAnswersFalseAtOnceWithoutTheOverlay) {
    application.reachability = Engine::InternetReachability::NotReachable;
    // A video is ready, so the refusal can come only from the missing network.
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder(), true, false);
    EXPECT_EQ(log, std::vector<std::string>{"result:false"});
    EXPECT_FALSE(overlayPanel->activeSelf());
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 0);
}

TEST_F(AdsFixture, AReadyVideoWatchedToTheEndAnswersTrueThenAnnouncesOnce) {
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder(), true, false);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 1);
    // Showing the video answers nothing yet; the result waits for the mediation's completion and
    // the next frame.
    EXPECT_TRUE(log.empty());
    mediation.CompleteRewardedVideo();
    driver.Step();  // callbacks arrive on the main thread at the next frame
    EXPECT_EQ(log, (std::vector<std::string>{"result:true", "watched"}));
    // The store began empty, and the key now reads -1. The default of 99 would show up here if the
    // manager had not written the key at all.
    EXPECT_EQ(preferences.GetInt(AdsManager::REWARD_ADS_PER_DAY, 99), -1);
}

TEST_F(AdsFixture, AVideoClosedEarlyAnswersFalseAndAnnouncesNothing) {
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder(), true, false);
    // Closing without a completion first is what makes the answer false, and without a reward
    // there is no "watched" entry.
    mediation.CloseRewardedVideo();
    driver.Step();
    EXPECT_EQ(log, std::vector<std::string>{"result:false"});
}

TEST_F(AdsFixture, AVideoThatFailsToShowAnswersFalseOnce) {
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder(), true, false);
    // Both the failure and the stray close are reported before the next frame, so they are
    // delivered together and only the first may reach the caller.
    mediation.FailRewardedVideoShow("no fill");
    mediation.CloseRewardedVideo();  // a stray close after the failure must not answer again
    driver.Step();
    EXPECT_EQ(log, std::vector<std::string>{"result:false"});
}

TEST_F(AdsFixture, NotReadyThenReadyAtOneAndAHalfSecondsShowsAtTheTwoSecondCheck) {
    const double start = driver.clock.Now();
    // The video becomes ready between two checks. The checks run at 0, 1 and 2 seconds, so
    // readiness at 1.5 is noticed only at 2.
    mediation.rewardedReadyAt = start + 1.5;
    ads->ShowRewardVideo(Recorder(), true, false);
    EXPECT_TRUE(overlayPanel->activeSelf());
    // Ready for 0.4 seconds by now, but no check has run since the one at 1 second, so the overlay
    // is still up.
    StepTo(start + 1.9);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 0);
    EXPECT_TRUE(overlayPanel->activeSelf());
    // The extra 0.05 leaves room for the check to fall on a frame slightly after the 2 second
    // mark.
    StepTo(start + 2.05);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 1);
    EXPECT_FALSE(overlayPanel->activeSelf());
    mediation.CompleteRewardedVideo();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"result:true", "watched"}));
}

// The answer comes one second after the last check: still silent at 2.9 seconds, false and overlay
// hidden just past 3.
TEST_F(AdsFixture, NeverReadyShowsTheOverlayForThreeSecondsThenAnswersFalse) {
    const double start = driver.clock.Now();
    ads->ShowRewardVideo(Recorder(), true, false);
    StepTo(start + 2.9);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(overlayPanel->activeSelf());
    StepTo(start + 3.05);
    EXPECT_EQ(log, std::vector<std::string>{"result:false"});
    EXPECT_FALSE(overlayPanel->activeSelf());
    EXPECT_EQ(mediation.RewardedReadyQuestions(), 4);  // at the request, then waiting at 0, 1 and 2 seconds
    // Runs well beyond the deadline to show that the finished wait does not answer a second time.
    StepTo(start + 6);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AdsFixture, NotReadyWithoutLoadingAnswersFalseAtOnce) {
    // The second argument decides whether the request may wait. With false, a video that is not
    // ready means an immediate refusal without the overlay.
    ads->ShowRewardVideo(Recorder(), false, false);
    EXPECT_EQ(log, std::vector<std::string>{"result:false"});
    EXPECT_FALSE(overlayPanel->activeSelf());
}

TEST_F(AdsFixture, ASecondRequestWhileOneIsInFlightIsAnsweredFalseAndTheFirstKeepsItsResult) {
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder("first"), true, false);
    // Refused inside the call, before any frame is stepped. The callback of the first request must
    // not be replaced, or its result would go to the wrong caller.
    ads->ShowRewardVideo(Recorder("second"), true, false);
    EXPECT_EQ(log, std::vector<std::string>{"second:false"});
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 1);
    mediation.CompleteRewardedVideo();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"second:false", "first:true", "watched"}));
    // Delivered and forgotten: the next request is accepted again.
    ads->ShowRewardVideo(Recorder("third"), true, false);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 2);
}

// Here the first request has shown no video yet; waiting behind the overlay already counts as
// busy. The first then gets its own false once the three seconds run out.
TEST_F(AdsFixture, ARequestWhileWaitingForAVideoIsAnsweredFalse) {
    ads->ShowRewardVideo(Recorder("first"), true, false);
    ads->ShowRewardVideo(Recorder("second"), true, false);
    EXPECT_EQ(log, std::vector<std::string>{"second:false"});
    driver.StepSeconds(3.1);
    EXPECT_EQ(log, (std::vector<std::string>{"second:false", "first:false"}));
}

TEST_F(AdsFixture, DeactivatedWhileWaitingAnswersFalseAndTakesTheNextRequest) {
    ads->ShowRewardVideo(Recorder("first"), true, false);
    ASSERT_TRUE(overlayPanel->activeSelf());
    ads->gameObject().SetActive(false);  // the waiting routine stops with the object
    // No frame is stepped in between: the deactivation itself must answer, because the stopped
    // routine can no longer do it. Without that the caller would wait forever and the manager
    // would stay busy.
    EXPECT_EQ(log, std::vector<std::string>{"first:false"});
    EXPECT_FALSE(overlayPanel->activeSelf());
    ads->gameObject().SetActive(true);
    // Longer than the whole three second wait, so a routine that resumed on reactivation would
    // show up as a second entry.
    driver.StepSeconds(4);
    EXPECT_EQ(log.size(), 1u);
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder("second"), true, false);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 1);
}

TEST_F(AdsFixture, ARequestWhileTheObjectIsInactiveIsAnsweredFalseAtOnceAndTheNextOneIsTaken) {
    ads->gameObject().SetActive(false);
    ads->ShowRewardVideo(Recorder("first"), true, false);
    EXPECT_EQ(log, std::vector<std::string>{"first:false"});
    EXPECT_FALSE(overlayPanel->activeSelf());
    // The refusal must leave no request pending, or the one after reactivation would be turned
    // away as a second request.
    EXPECT_FALSE(ads->IsRewardedInFlight());
    ads->gameObject().SetActive(true);
    mediation.rewardedReady = true;
    ads->ShowRewardVideo(Recorder("second"), true, false);
    EXPECT_EQ(mediation.Count("ShowRewardedVideo"), 1);
}

TEST_F(AdsFixture, InterstitialIsShownOnlyWhenReadyAndResetsTheCounter) {
    // Any non-zero start value works; it lets the test tell a counter left alone (4) from one that
    // was reset (0).
    preferences.SetInt(AdsManager::INT_COUNTER_KEY, 4);
    std::vector<bool> results;
    // The callback runs before the call returns, unlike the rewarded results, so no frame is
    // stepped before checking.
    ads->ShowInterstitialAd([&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(preferences.GetInt(AdsManager::INT_COUNTER_KEY), 4);

    mediation.interstitialReady = true;
    ads->ShowInterstitialAd([&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(preferences.GetInt(AdsManager::INT_COUNTER_KEY, -1), 0);
    EXPECT_EQ(mediation.Count("ShowInterstitial"), 1);
}

TEST_F(AdsFixture, AFailedInterstitialLoadIsRetriedAfterThreeSeconds) {
    // Start-up has already loaded once, so the test counts from this baseline.
    const int loads = mediation.Count("LoadInterstitial");
    mediation.FailInterstitialLoad(3, "no fill");
    driver.StepSeconds(2.9);
    EXPECT_EQ(mediation.Count("LoadInterstitial"), loads);
    // Takes the total to 3.1 seconds, just past the retry delay of three.
    driver.StepSeconds(0.2);
    EXPECT_EQ(mediation.Count("LoadInterstitial"), loads + 1);
    // Closing an interstitial also triggers a load, this one by the next frame and without the
    // delay.
    mediation.CloseInterstitial();
    driver.Step();
    EXPECT_EQ(mediation.Count("LoadInterstitial"), loads + 2);
}

}  // namespace
