// Text standing in the world: drawn where its object is on the screen, farther first; canvas text, hidden
// text and text behind the camera are not world labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderers.h"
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

// Name tags over runners: one whose runner shows no hero is left out, as is one not whole on the screen; of
// tags that would cover each other the nearest stays. Plain world labels are not held to that.
TEST_F(WorldLabelsTest, NameTagsShowOverAHeroWholeOnTheScreenAndNeverOverANearerTag) {
    auto runner = [&](const char* name, Vector3 at, bool hero) -> Engine::Transform& {
        auto& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        auto& model = scene.CreateObject("Model", &go.transform());
        model.AddComponent<Engine::SpriteRenderer>().sprite = {"hero", {64, 64}};
        model.SetActive(hero);
        return go.transform();
    };
    auto tag = [&](const std::string& text, Engine::Transform& over) {
        Engine::Label& label = Text(text, over.position() + Vector3{0, 1, 0}, &over);
        label.nameTag = true;
        // The tag's own flag is no hero.
        scene.CreateObject("Flag", &label.transform()).AddComponent<Engine::SpriteRenderer>().sprite = {"flag", {48, 32}};
        return &label;
    };
    tag("Player", runner("Hero", {0, 0, 0}, true));
    tag("Behind", runner("Rival", {0.1f, 0, 2}, true));   // just behind the hero: its tag would cover the hero's
    tag("Aside", runner("Far", {-4, 0, 0}, true));
    tag("Nobody", runner("Empty", {4, 0, 0}, false));     // its runner shows no hero
    tag("Gone", runner("Above", {0, 9, 0}, true));        // off the top of the screen
    Text("word", {0.1f, 1, 2});                           // a plain label where a tag would be: kept
    std::vector<std::string> texts;
    for (const auto& label : Collect()) texts.push_back(label.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Aside", "Player", "word"}));
}

}  // namespace
