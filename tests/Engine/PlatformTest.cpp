/*
 * Exercises the platform services through doubles and injected inputs: web address filtering,
 * language detection, application settings, haptics and ads mediation. The ads tests share one
 * flow. A clock advanced by hand decides when an ad has loaded, the mediation posts its callbacks
 * to a main-thread queue, and a recorder turns the delivered signals into strings in order of
 * arrival. An event therefore becomes visible only after the queue is drained, unless main-thread
 * delivery was switched off at initialization, in which case it arrives inside the call.
 */
#include <gtest/gtest.h>

#include <map>

#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Platform/Haptics.h"

namespace {

using namespace Engine;

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"https://example.org/?q=a&b=c;d", true},  // no shell ever sees it
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableWebAddress(c.url), c.ok) << c.url;
    // This address is well formed and 3014 characters long (14 plus 3000), so its length alone
    // must cause the refusal.
    EXPECT_FALSE(IsOpenableWebAddress("https://x.org/" + std::string(3000, 'a')));
}

TEST(DesktopApplication, RefusesBadAddressesWithoutStartingAnything) {
    // The capture has to exist before the call, because the refused address is expected in an
    // Error entry as well as in the false result.
    LogCapture log;
    DesktopApplication app;
    EXPECT_FALSE(app.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("file:///etc/passwd", LogLevel::Error));
}

TEST(DesktopApplication, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    // LC_ALL and LC_MESSAGES each win over LANG, and a variable that is set but empty counts as
    // not set: with LC_ALL="" and LANG="ru" the search moves on and gives Russian. Only the
    // language part counts, so "de_DE@euro" is read as "de". The "C" locale and an empty
    // environment both give "Unknown".
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
        {{{"LANG", "en_US.UTF-8"}}, "English"},
        {{{"LC_ALL", "en_GB"}, {"LANG", "ru_RU.UTF-8"}}, "English"},
        {{{"LC_MESSAGES", "ru_UA"}, {"LANG", "en_US"}}, "Russian"},
        {{{"LC_ALL", ""}, {"LANG", "ru"}}, "Russian"},
        {{{"LANG", "C.UTF-8"}}, "Unknown"},
        {{{"LANG", "de_DE@euro"}}, "German"},
        {{}, "Unknown"},
    };
    for (const auto& c : cases) {
        // The lookup replaces the process environment, so the result doesn't depend on the machine
        // running the test. It returns nullopt for a missing variable but an empty string for an
        // empty one, which lets the LC_ALL="" row reach the application as written. It holds a
        // reference to the current case, so the application must not outlive this iteration.
        DesktopApplication app([&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(app.SystemLanguage(), c.language);
    }
}

TEST(Application, PacingQuitAndLogSwitch) {
    FakeApplication app;
    app.SetTargetFrameRate(60);
    app.SetVSyncCount(0);
    EXPECT_EQ(app.TargetFrameRate(), 60);
    EXPECT_EQ(app.VSyncCount(), 0);
    // Zero isn't kept as a frame rate: it reads back as -1.
    app.SetTargetFrameRate(0);
    EXPECT_EQ(app.TargetFrameRate(), -1);
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());

    // The log switch is global to the process. The earlier value is put back so that later tests
    // don't run with logging off, and the check in between is an EXPECT, which lets the restore
    // run even when it fails.
    const bool wasEnabled = Log::IsEnabled();
    app.SetLogEnabled(false);
    EXPECT_FALSE(Log::IsEnabled());
    Log::SetEnabled(wasEnabled);

    EXPECT_TRUE(app.OpenUrl("https://example.org/store"));
    EXPECT_FALSE(app.OpenUrl("mailto:a@b.c"));
    // Only accepted addresses are recorded, so the refused mailto address leaves no entry.
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.org/store"});
}

TEST(FakeHaptics, RecordsAndFailsOnRequest) {
    FakeHaptics h;
    EXPECT_TRUE(h.Play(HapticType::LightImpact));
    h.mode = FakeHaptics::Mode::ReturnFalse;
    EXPECT_FALSE(h.Play(HapticType::Failure));
    h.mode = FakeHaptics::Mode::Throw;
    EXPECT_THROW(h.Play(HapticType::Success), HapticsError);
    // Played holds just the request that succeeded, while Requested also counts the one that
    // returned false and the one that threw, hence 1 against 3.
    EXPECT_EQ(h.Played(), std::vector<HapticType>{HapticType::LightImpact});
    EXPECT_EQ(h.Requested().size(), 3u);
}

// Logs signals as short strings in delivery order. The handlers capture this, so a recorder must
// stay where it was built and not be copied or moved. The subscriptions are declared after the
// events and so are destroyed first, which disconnects the handlers before the vector they write
// to goes away.
struct AdsRecorder {
    std::vector<std::string> events;
    std::vector<Subscription> subs;
    explicit AdsRecorder(IAdsMediation& ads) {
        subs.push_back(ads.InterstitialFailedToLoad.Connect([this](int code, const std::string& m) { events.push_back("int load failed " + std::to_string(code) + " " + m); }));
        subs.push_back(ads.InterstitialFailedToShow.Connect([this](const std::string&) { events.push_back("int show failed"); }));
        subs.push_back(ads.InterstitialClosed.Connect([this] { events.push_back("int closed"); }));
        subs.push_back(ads.RewardedVideoFailedToShow.Connect([this](const std::string&) { events.push_back("rv show failed"); }));
        subs.push_back(ads.RewardedVideoCompleted.Connect([this] { events.push_back("rv completed"); }));
        subs.push_back(ads.RewardedVideoClosed.Connect([this] { events.push_back("rv closed"); }));
    }
};

TEST(DesktopAds, RewardedVideoLoadsAfterTheDelayAndReportsOnTheMainThread) {
    FakeClock clock;
    MainThreadQueue queue;
    DesktopAdsOptions options;
    // With autoFinish off a shown ad stays up until the test calls WatchToEnd or CloseEarly, so
    // each ending can be checked separately.
    options.autoFinish = false;
    DesktopAdsMediation ads(clock, options);
    AdsRecorder rec(ads);
    ads.Initialize({true, true}, &queue);

    EXPECT_FALSE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo();
    EXPECT_TRUE(rec.events.empty());  // posted, not delivered inside the call
    queue.Drain();
    EXPECT_EQ(rec.events, std::vector<std::string>{"rv show failed"});

    // Initialize already started the rewarded load, so advancing the clock is enough and no load
    // call is needed.
    clock.Advance(1.5);
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.showing(), DesktopAdsMediation::Showing::RewardedVideo);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // Watching to the end gives "completed" followed by "closed", whereas CloseEarly below gives
    // "closed" alone. A reward must therefore hang on the completed signal, not on the closed one.
    ads.WatchToEnd();
    queue.Drain();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"rv show failed", "rv completed", "rv closed"}));

    rec.events.clear();
    clock.Advance(1.5);  // the next one loaded by itself
    ads.ShowRewardedVideo();
    ads.CloseEarly();
    queue.Drain();
    EXPECT_EQ(rec.events, std::vector<std::string>{"rv closed"});
}

TEST(DesktopAds, InterstitialIsReadyAfterLoadAndEndsByItselfWithAutoFinish) {
    FakeClock clock;
    MainThreadQueue queue;
    DesktopAdsMediation ads(clock);
    AdsRecorder rec(ads);
    ads.Initialize({true, true}, &queue);
    EXPECT_FALSE(ads.IsInterstitialReady());  // not loaded yet
    ads.LoadInterstitial();
    // The two steps bracket the load time: still loading at 1.9, ready at 2.1. Staying off the
    // exact limit keeps floating-point rounding out of the result.
    clock.Advance(1.9);
    EXPECT_FALSE(ads.IsInterstitialReady());
    clock.Advance(0.2);
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    clock.Advance(5);
    // Update runs once the clock is past the ad's length, and the drain then delivers the close.
    // Nobody calls WatchToEnd or CloseEarly here.
    ads.Update();
    queue.Drain();
    EXPECT_EQ(rec.events, std::vector<std::string>{"int closed"});
    EXPECT_FALSE(ads.IsInterstitialReady());  // shown once; load again for the next
}

TEST(DesktopAds, CallbacksOfAGoneServiceOrSubscriberAreDropped) {
    FakeClock clock;
    MainThreadQueue queue;
    // Held by pointer so that the service can be destroyed while a callback of its own is still
    // waiting in the queue.
    auto ads = std::make_unique<DesktopAdsMediation>(clock);
    int failures = 0;
    {
        auto sub = ads->RewardedVideoFailedToShow.Connect([&](const std::string&) { ++failures; });
        ads->Initialize({true, true}, &queue);
        // The clock never advances in this test, so no video is ready and each show posts a
        // failure. Leaving the scope then drops the subscription while that failure is still
        // queued.
        ads->ShowRewardedVideo();
    }
    queue.Drain();  // the subscriber went away before delivery
    // This subscription outlives the service, so its own destruction at the end of the test must
    // cope with the signal being gone.
    auto sub = ads->RewardedVideoFailedToShow.Connect([&](const std::string&) { ++failures; });
    ads->ShowRewardedVideo();
    ads.reset();
    queue.Drain();  // the service went away before delivery
    EXPECT_EQ(failures, 0);
}

TEST(FakeAds, ScriptedOutcomesAndReadinessByClock) {
    FakeClock clock;
    MainThreadQueue queue;
    FakeAdsMediation ads;
    AdsRecorder rec(ads);
    ads.clock = &clock;
    // The ready time is inclusive: at exactly 1.5 on the clock the video counts as ready.
    ads.rewardedReadyAt = 1.5;
    ads.Initialize({true, true}, &queue);
    ads.CheckIntegration();
    ads.LoadInterstitial();
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    clock.Advance(1.5);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo();
    ads.CompleteRewardedVideo();
    ads.FailInterstitialLoad(3, "no fill");
    EXPECT_TRUE(rec.events.empty());
    queue.Drain();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"rv completed", "rv closed", "int load failed 3 no fill"}));
    // The call list holds what the game asked for. Scripted outcomes such as CompleteRewardedVideo
    // don't appear in it, and readiness questions are counted apart: one before the clock moved
    // and one after make 2.
    EXPECT_EQ(ads.Calls(), (std::vector<std::string>{"Initialize consent=1 mainThread=1", "CheckIntegration",
                                                     "LoadInterstitial", "ShowRewardedVideo"}));
    EXPECT_EQ(ads.Count("Initialize"), 1);
    EXPECT_EQ(ads.RewardedReadyQuestions(), 2);

    FakeAdsMediation direct;  // without main-thread delivery callbacks run at once
    AdsRecorder rec2(direct);
    // The second flag turns main-thread delivery off, which is why a null queue is accepted. The
    // interstitial was never loaded, so showing it fails, and the event is recorded by the time
    // the call returns.
    direct.Initialize({true, false}, nullptr);
    direct.ShowInterstitial();
    EXPECT_EQ(rec2.events, std::vector<std::string>{"int show failed"});
}

}  // namespace
