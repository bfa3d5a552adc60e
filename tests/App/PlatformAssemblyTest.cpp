/*
 * Runs App::AssemblePlatform on a fresh scene and checks which services it puts into GameServices.
 * The headless flag and the settings are filled in before that call, and the results are read from
 * the same struct after it. The headless tests inspect the services straight away, while the
 * desktop test also boots the scene and steps its frames, so ad timing is driven by stepped time.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "App/PlatformAssembly.h"
#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/Platform/FakeAdsMediation.h"
#include "Engine/Storage/Settings.h"
#include "FrameDriver.h"

namespace {

TEST(PlatformAssembly, HeadlessUsesFakesAndReportsNoNetwork) {
    TestSupport::FrameDriver driver;
    App::GameServices services;
    services.headless = true;
    App::AssemblePlatform(*driver.scene, services);
    EXPECT_NE(dynamic_cast<Engine::FakeAdsMediation*>(services.ads.get()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::FakeHaptics*>(services.haptics.get()), nullptr);
    EXPECT_EQ(services.application->Reachability(), Engine::InternetReachability::NotReachable);
    // Only GetFloat's return value is checked, so any volume passes as long as the mixer knows the
    // parameter.
    float db = 1;
    EXPECT_TRUE(services.audioMixer->GetFloat("SfxVolume", db));
    EXPECT_TRUE(services.localization && services.audioClips && services.audioOutput);
}

// A headless run reports the network as the "headlessReachable" setting says; without it, not reachable.
TEST(PlatformAssembly, HeadlessReachabilityFollowsTheSetting) {
    const struct {
        const char* user;
        Engine::InternetReachability expected;
    } cases[] = {
        {R"({})", Engine::InternetReachability::NotReachable},
        {R"({"headlessReachable": false})", Engine::InternetReachability::NotReachable},
        {R"({"headlessReachable": true})", Engine::InternetReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        TestSupport::FrameDriver driver;
        App::GameServices services;
        services.headless = true;
        // The asset settings are an empty object, so the user JSON alone decides each case.
        services.settings = std::make_unique<Engine::Settings>(nlohmann::json::object(), "assets settings",
                                                               nlohmann::json::parse(c.user), "user settings");
        App::AssemblePlatform(*driver.scene, services);
        EXPECT_EQ(services.application->Reachability(), c.expected) << c.user;
    }
}

TEST(PlatformAssembly, DesktopAdsFollowTheSceneClock) {
    TestSupport::FrameDriver driver;
    App::GameServices services;
    App::AssemblePlatform(*driver.scene, services);
    auto* ads = dynamic_cast<Engine::DesktopAdsMediation*>(services.ads.get());
    // A fatal check, because ads is dereferenced from here on.
    ASSERT_NE(ads, nullptr);
    int closed = 0;
    // Declared after closed, so it is destroyed first and the captured reference stays valid.
    auto sub = ads->RewardedVideoClosed.Connect([&] { ++closed; });
    driver.scene->Boot();
    ads->Initialize({true, true}, &driver.scene->mainThread());
    driver.StepSeconds(1.6);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowRewardedVideo();
    driver.StepSeconds(5.1);  // the simulated video ends by itself; the close arrives on a later frame
    // Exactly one, so both a missing and a repeated close fail.
    EXPECT_EQ(closed, 1);
}

}  // namespace
