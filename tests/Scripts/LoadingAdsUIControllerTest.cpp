/*
 * Shows the ads loading overlay and checks that the canvas, the panel and the turning spinner go
 * on and off together. Each test wires the controller's fields by hand and then boots the scene;
 * after that LoadPanelActivate switches the state and the stepped frames turn the image.
 */
#include "Scripts/Controllers/UIControllers/LoadingAdsUIController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/Canvas.h"
#include "FrameDriver.h"

namespace {

using Assets::Scripts::Controllers::LoadingAdsUIController;

TEST(LoadingAdsUIController, SpinsInRealTimeWhileShownAndStopsWhenHidden) {
    TestSupport::FrameDriver driver;
    auto& scene = *driver.scene;
    auto& root = scene.CreateObject("Overlay");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    auto& panel = scene.CreateObject("LoadPanel", &root.transform());
    auto& spinner = scene.CreateObject("Spinner", &panel.transform());
    auto& overlay = root.AddComponent<LoadingAdsUIController>();
    overlay._canvas = &canvas;
    overlay._loadPanel = &panel;
    overlay._loadingImageRect = &spinner.transform();
    overlay._speed = 90;
    scene.Boot();

    overlay.LoadPanelActivate(true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(canvas.enabled());
    scene.time().SetTimeScale(0);  // the spinner turns whatever the time scale
    // 32 frames of 1/64 s at 90 degrees a second give 45 degrees. One frame is about 1.4 degrees,
    // so the 0.5 tolerance catches a single frame too many or too few.
    driver.Step(32, 1.0f / 64);    // half a second of real time
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 45, 0.5);

    overlay.LoadPanelActivate(false);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(overlay.IsSpinning());
    const float stopped = spinner.transform().localEulerAngles().z;
    driver.Step(10, 1.0f / 64);
    EXPECT_FLOAT_EQ(spinner.transform().localEulerAngles().z, stopped);
}

// A second spinner started by the repeated call would double the angle to 90. The canvas and the
// panel stay unset, so LoadPanelActivate has to work without them.
TEST(LoadingAdsUIController, ShowingTwiceRunsOneSpinner) {
    TestSupport::FrameDriver driver;
    auto& scene = *driver.scene;
    auto& root = scene.CreateObject("Overlay");
    auto& spinner = scene.CreateObject("Spinner", &root.transform());
    auto& overlay = root.AddComponent<LoadingAdsUIController>();
    overlay._loadingImageRect = &spinner.transform();
    overlay._speed = 90;
    scene.Boot();
    overlay.LoadPanelActivate(true);
    overlay.LoadPanelActivate(true);
    driver.Step(32, 1.0f / 64);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 45, 0.5);
}

}  // namespace
