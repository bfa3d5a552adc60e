/*
 * Checks which platform services assembly chooses and how they behave once in place. In headless
 * mode the ads and haptics are fakes and the network is unreachable. Otherwise the desktop ads are
 * used, and the second test drives them through the scene by stepping simulated time, so no real
 * waiting is involved.
 */
#include <gtest/gtest.h>

#include "App/PlatformAssembly.h"
#include "Engine/Platform/DesktopAdsMediation.h"
#include "Engine/Platform/FakeAdsMediation.h"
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
    float db = 1;
    EXPECT_TRUE(services.audioMixer->GetFloat("SfxVolume", db));
    EXPECT_TRUE(services.localization && services.audioClips && services.audioOutput);
}

TEST(PlatformAssembly, DesktopAdsFollowTheSceneClock) {
    TestSupport::FrameDriver driver;
    App::GameServices services;
    App::AssemblePlatform(*driver.scene, services);
    auto* ads = dynamic_cast<Engine::DesktopAdsMediation*>(services.ads.get());
    ASSERT_NE(ads, nullptr);
    int closed = 0;
    // Connected before the video is shown, so its close event cannot be missed; the counter would
    // also reveal a second one.
    auto sub = ads->RewardedVideoClosed.Connect([&] { ++closed; });
    driver.scene->Boot();
    ads->Initialize({true, true}, &driver.scene->mainThread());
    driver.StepSeconds(1.6);
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowRewardedVideo();
    driver.StepSeconds(5.1);  // the simulated video ends by itself; the close arrives on a later frame
    EXPECT_EQ(closed, 1);
}

}  // namespace
