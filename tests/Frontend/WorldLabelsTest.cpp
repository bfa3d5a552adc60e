// Text standing in the world: drawn where its object is on the screen, farther first; canvas text, hidden
// text and text behind the camera are not world labels.
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Frontend/WorldLabels.h"

namespace {

using Engine::Vector3;

class WorldLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cam = scene.CreateObject("Camera");
        cam.tag = std::string(Engine::Camera::kMainCameraTag);
        cam.transform().SetPosition({0, 0, -10});
        cam.transform().LookAt(Vector3{0, 0, 0});
        cam.AddComponent<Engine::Camera>();
    }
    Engine::Label& Text(const std::string& text, Vector3 at, Engine::Transform* parent = nullptr) {
        auto& go = scene.CreateObject(text, parent);
        go.transform().SetPosition(at);
        auto& label = go.AddComponent<Engine::Label>();
        label.SetText(text);
        label.fontSize = 24;
        return label;
    }
    std::vector<Frontend::WorldLabel> Collect(int w = 1280, int h = 720) {
        driver.Step();
        return Frontend::CollectWorldLabels(scene, Frontend::FitViewport(w, h));
    }

    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
};

TEST_F(WorldLabelsTest, ALabelInFrontOfTheCameraIsDrawnAtItsScreenPointAtItsSize) {
    Text("near", {0, 0, 0});
    Text("far", {0, 0, 20});
    const auto labels = Collect(640, 360);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "far");  // farther first, so that nearer text covers it
    EXPECT_EQ(labels[1].text, "near");
    EXPECT_NEAR(labels[1].centre.x, 320, 0.5f);  // the centre of a half-size window
    EXPECT_NEAR(labels[1].centre.y, 180, 0.5f);
    EXPECT_FLOAT_EQ(labels[1].pixelSize, 12);  // 24 layout pixels at half scale
}

TEST_F(WorldLabelsTest, CanvasTextHiddenTextAndTextBehindTheCameraAreLeftOut) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Text("on a canvas", {0, 0, 0}, &canvas.transform());
    Text("behind", {0, 0, -20});
    Text("disabled", {0, 0, 0}).SetEnabled(false);
    Text("inactive", {0, 0, 0}).gameObject().SetActive(false);
    Text("", {0, 0, 0});
    Text("shown", {1, 0, 0});
    const auto labels = Collect();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "shown");
}

}  // namespace
