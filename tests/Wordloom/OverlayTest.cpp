/*
 * Checks how labels are laid over targets in the world: projected to the screen, kept inside the
 * bounds, smoothed, scaled by distance and pushed apart. The fixture builds the camera and the
 * overlay root; each test then adds the manager it needs, and stepping the driver places the
 * labels. The tests at the end use the derived overlay, which creates labels that can be typed,
 * follows their events and orders them for drawing.
 */
#include <algorithm>
#include <cmath>

#include "TypingFixture.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Wordloom/Scripts/Overlay/OverlayManager.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Wordloom::InputSequenceManager;
using Wordloom::OverlayEntity;
using Wordloom::OverlaySettings;

// A camera at the origin looking along +Z over a 1280x720 screen, and an overlay whose bounds are the screen.
class OverlayTest : public WordloomTest::TypingTest {
protected:
    void SetUp() override {
        auto& cameraObject = driver.scene->CreateObject("Camera");
        // The camera is not handed to the manager by any test; the tag marks it as the main
        // camera.
        cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        root = &driver.scene->CreateObject("Overlay");
        root->AddComponent<Engine::Canvas>().screenSize = {1280, 720};
        bounds = &root->AddComponent<Engine::RectTransform>();
        settings = &root->AddComponent<OverlaySettings>();
        // With smoothing and avoidance off, a label reaches its place in a single step, so a test
        // can compare exact positions and turn on only the effect it is about.
        settings->_movementSmoothness = 0;
        settings->_avoidanceStrength = 0;
    }
    // Settings and bounds are assigned before the test steps the scene. Manager has to derive from
    // OverlayManager, since the fixture keeps it through a pointer of that type.
    template <class Manager>
    Manager& AddManager() {
        auto& m = root->AddComponent<Manager>();
        m._settings = settings;
        m._entityBounds = bounds;
        manager = &m;
        return m;
    }
    Engine::Transform& AddTarget(Vector3 position) {
        auto& t = driver.scene->CreateObject("target").transform();
        t.SetPosition(position);
        return t;
    }
    static Engine::RectTransform& LabelRect(Engine::GameObject& go) {
        auto& rect = go.AddComponent<Engine::RectTransform>();
        // Both anchors lie on one point, so sizeDelta is the size of the label itself, 100 by 40,
        // whatever the size of the parent.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {100, 40};
        return rect;
    }
    OverlayEntity& AddEntity(Engine::Transform* target) {
        // The label is created below the overlay root, and nothing adds it to the manager by hand;
        // the manager's list picks it up all the same.
        auto& go = driver.scene->CreateObject("label", &root->transform());
        auto& entity = go.AddComponent<OverlayEntity>();
        entity._rect = &LabelRect(go);
        entity.Target(target);
        return entity;
    }

    // The scene owns all of these. The manager stays null until AddManager runs, so it must be
    // called before a test uses the pointer.
    Engine::Camera* camera = nullptr;
    Engine::GameObject* root = nullptr;
    Engine::RectTransform* bounds = nullptr;
    OverlaySettings* settings = nullptr;
    Wordloom::OverlayManager* manager = nullptr;
};

TEST_F(OverlayTest, ALabelFollowsTheScreenPositionOfItsTarget) {
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& label = AddEntity(&target);
    driver.Step();
    // A target straight ahead projects to the middle of the screen: 1280 / 2 = 640 and 720 / 2 =
    // 360.
    EXPECT_NEAR(label.Position().x, 640, 1e-3);
    EXPECT_NEAR(label.Position().y, 360, 1e-3);
    EXPECT_EQ(manager->Entities().size(), 1u);
    // Deactivating takes the label out of the list at once, without a step in between.
    label.gameObject().SetActive(false);
    EXPECT_TRUE(manager->Entities().empty());
}

TEST_F(OverlayTest, ATargetBehindTheCameraOnTheRightStaysAtTheRightEdge) {
    AddManager<Wordloom::OverlayManager>();
    // Dividing x by the negative depth would mirror the point: 5 / -10 is negative and would put
    // the label on the left. The right edge shows that the side is kept.
    auto& label = AddEntity(&AddTarget({5, 0, -10}));
    driver.Step();
    EXPECT_NEAR(label._rect->ScreenMax().x, 1280, 1e-3);
}

TEST_F(OverlayTest, ATargetLevelWithTheCameraGetsAFinitePositionAndKeepsTheSmoothingSound) {
    settings->_movementSmoothness = 0.5f;
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& label = AddEntity(&target);
    driver.Step(3);
    target.SetPosition({2, 1, 0});  // depth 0: no division by zero
    driver.Step(3);
    EXPECT_TRUE(std::isfinite(label.VirtualPosition().x) && std::isfinite(label.VirtualPosition().y));
    target.SetPosition({0, 0, 10});
    // Infinity or NaN taken into the smoothed position would never leave it again, so coming back
    // to the middle shows that the smoothing stayed usable.
    driver.StepSeconds(20);  // the far-off point it followed is given up smoothly
    EXPECT_NEAR(label.Position().x, 640, 1);
}

TEST_F(OverlayTest, DistanceScalingFollowsTheCurve) {
    settings->_useDistanceScaling = true;
    AddManager<Wordloom::OverlayManager>();
    // The scale falls from 1 at distance 2 to 0.5 at distance 10. Distance 6 is (6 - 2) / (10 - 2)
    // = 0.5 of the way, which gives 1 - 0.5 * 0.5 = 0.75. Distances 1 and 20 lie outside and keep
    // the scale of the nearer end.
    const std::pair<float, float> cases[] = {{6, 0.75f}, {1, 1}, {20, 0.5f}, {2, 1}, {10, 0.5f}};
    for (const auto& [distance, scale] : cases) {
        auto& label = AddEntity(&AddTarget({0, 0, distance}));
        driver.Step();
        EXPECT_NEAR(label.transform().localScale().x, scale, 1e-5) << distance;
        driver.scene->Destroy(label.gameObject());
    }
    // Closest equal to furthest: the scale is left alone.
    settings->_distanceScaleSettings._furthestDistance = 2;
    auto& label = AddEntity(&AddTarget({0, 0, 6}));
    driver.Step();
    EXPECT_EQ(label.transform().localScale().x, 1);
}

TEST_F(OverlayTest, LabelsOnTheSameSpotArePushedApart) {
    settings->_avoidanceStrength = 50;
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& a = AddEntity(&target);
    // Both labels aim at the same point, so the difference of their positions gives no direction
    // to push in, and yet they have to part.
    auto& b = AddEntity(&target);
    driver.Step(30);
    const Vector2 gap = a.Position() - b.Position();
    EXPECT_GT(gap.Length(), 1.0f);
}

TEST_F(OverlayTest, AResizeMakesEveryLabelJumpToItsTarget) {
    settings->_movementSmoothness = 0.5f;
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& label = AddEntity(&target);
    driver.StepSeconds(5);  // settled
    target.SetPosition({2, 0, 10});
    driver.Step();
    const float smoothed = label.Position().x;
    EXPECT_LT(smoothed, camera->WorldToScreenPoint({2, 0, 10}).x - 10);  // still on its way

    camera->SetScreenSize({800, 600});
    // The target moves in the same frame as the resize. Without the jump the label would lag
    // behind, as the check above has just shown for an ordinary move.
    target.SetPosition({-2, 0, 10});
    driver.Step();
    // At the target, give or take what the spring's speed carries on for one frame.
    EXPECT_NEAR(label.Position().x, camera->WorldToScreenPoint({-2, 0, 10}).x, 1);
}

TEST_F(OverlayTest, AZeroTimeStepLeavesTheSmoothingUnchanged) {
    settings->_movementSmoothness = 0.5f;
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& label = AddEntity(&target);
    driver.Step();
    target.SetPosition({3, 0, 10});
    driver.Step(2);
    const Vector2 before = label.VirtualPosition();
    // One frame of zero length. The label is still on its way to the moved target, so an unchanged
    // position means that no movement was applied, not that it had arrived.
    driver.Step(1, 0.0f);
    EXPECT_EQ(label.VirtualPosition(), before);
}

TEST_F(OverlayTest, ADestroyedTargetReadsMissingAndTheLabelStays) {
    AddManager<Wordloom::OverlayManager>();
    auto& target = AddTarget({0, 0, 10});
    auto& label = AddEntity(&target);
    driver.Step();
    const Vector2 at = label.Position();
    driver.scene->Destroy(target.gameObject());
    // Read before any step: the target counts as missing as soon as Destroy is called. The label
    // then keeps its last position, and its distance reads 0.
    EXPECT_EQ(label.Target(), nullptr);
    driver.Step(3);
    EXPECT_EQ(label.Position(), at);
    EXPECT_EQ(label.TargetDistanceFromCamera(), 0);
}

TEST_F(OverlayTest, ALabelLargerThanTheBoundsLinesUpWithTheLeftAndBottomEdges) {
    AddManager<Wordloom::OverlayManager>();
    auto& label = AddEntity(&AddTarget({0, 0, 10}));
    // 2000 by 1000 cannot fit into 1280 by 720, so not all edges can be kept inside. Left and
    // bottom win, and the label sticks out by 720 on the right and 280 at the top.
    label._rect->sizeDelta = {2000, 1000};
    driver.Step();
    EXPECT_NEAR(label._rect->ScreenMin().x, 0, 1e-3);
    EXPECT_NEAR(label._rect->ScreenMin().y, 0, 1e-3);
}

TEST_F(OverlayTest, OverlapIsInclusiveAndSettingsValidateInOrder) {
    const Wordloom::Corners a{Vector3{0, 0, 0}, Vector3{0, 10, 0}, Vector3{10, 10, 0}, Vector3{10, 0, 0}};
    // Shares only the edge x = 10 with the first rectangle, which already counts as overlap; the
    // next one starts at 11 and does not.
    const Wordloom::Corners touching{Vector3{10, 0, 0}, Vector3{10, 10, 0}, Vector3{20, 10, 0}, Vector3{20, 0, 0}};
    const Wordloom::Corners apart{Vector3{11, 0, 0}, Vector3{11, 10, 0}, Vector3{20, 10, 0}, Vector3{20, 0, 0}};
    EXPECT_TRUE(OverlayEntity::Overlaps(a, touching));
    EXPECT_FALSE(OverlayEntity::Overlaps(a, apart));

    settings->_avoidanceStrength = -3;
    // The negative values are raised to 0 and the valid 0.2 is kept. Closest and furthest end up
    // equal, the case in which scaling leaves the label alone.
    settings->_distanceScaleSettings = {-1, 0.2f, -5, -0.5f};
    settings->OnValidate();
    const auto& s = settings->_distanceScaleSettings;
    EXPECT_EQ(settings->_avoidanceStrength, 0);
    EXPECT_EQ(s.Closest(), 0);
    EXPECT_EQ(s.FurthestScale(), 0);
    EXPECT_EQ(s.Furthest(), 0);
    EXPECT_EQ(s.ClosestScale(), 0.2f);
}

class SequenceOverlayTest : public OverlayTest {
protected:
    Wordloom::SequenceOverlay& AddSequenceOverlay() {
        auto& overlay = AddManager<Wordloom::SequenceOverlay>();
        // Stands in for a prefab: the overlay calls it for each label it creates, with the parent
        // to put it under. Sequence, entity and rectangle have to be on the object when it
        // returns. It must be set before CreateSequence is called.
        overlay._sequenceEntityPrefab = [](Engine::Scene& scene, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
            auto& go = scene.CreateObject("label", &parent);
            go.AddComponent<Wordloom::InputSequence>();
            auto& entity = go.AddComponent<Wordloom::SequenceOverlayEntity>();
            entity._rect = &LabelRect(go);
            return entity;
        };
        return overlay;
    }
};

TEST_F(SequenceOverlayTest, ACreatedLabelIsTypeableOnlyOnceRegisteredAndCompletionUnregistersIt) {
    auto& overlay = AddSequenceOverlay();
    driver.Step();
    Wordloom::InputSequence* s = overlay.CreateSequence(u"ab", &AddTarget({0, 0, 10}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "Sequence: ab");
    EXPECT_EQ(overlay.Entities().size(), 1u);
    // The sequence exists and has its text, but it is not registered, so the typed character does
    // not reach it.
    Type(u"a");
    EXPECT_EQ(s->Progress(), 0);

    InputSequenceManager::RegisterSequence(*s);
    Type(u"ab");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    // Completion takes the sequence off the overlay's list but leaves its object alive; further
    // down, Remove() does both, the object going with the next step.
    EXPECT_TRUE(overlay.SpawnedSequences().empty());
    EXPECT_FALSE(s->gameObject().IsDestroyed());

    Wordloom::InputSequence* t = overlay.CreateSequence(u"cd", &AddTarget({0, 0, 10}));
    Engine::Ref<Engine::GameObject> object(&t->gameObject());
    t->Remove();
    EXPECT_TRUE(overlay.SpawnedSequences().empty());
    driver.Step();
    EXPECT_FALSE(object);
}

TEST_F(SequenceOverlayTest, TheTargetedLabelIsDrawnOnTopAndNearerLabelsAboveFartherOnes) {
    auto& overlay = AddSequenceOverlay();
    driver.Step();
    auto* near = overlay.CreateSequence(u"near", &AddTarget({0, 0, 5}));
    auto* far = overlay.CreateSequence(u"far", &AddTarget({0, 0, 20}));
    auto* middle = overlay.CreateSequence(u"middle", &AddTarget({0, 0, 10}));
    // By distance alone this label, at 20, would come first and be drawn lowest. Being targeted
    // moves it to the last sibling index, on top, while the others stay ordered from 10 to 5.
    far->Target();
    driver.Step();
    EXPECT_EQ(middle->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(near->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(far->transform().GetSiblingIndex(), 2);
}

TEST_F(SequenceOverlayTest, TheOverlayLetsGoOfItsLabelsWhenDestroyed) {
    auto& overlay = AddSequenceOverlay();
    driver.Step();
    auto* s = overlay.CreateSequence(u"ab", &AddTarget({0, 0, 10}));
    // Detached from the root, which would otherwise take the label along when it is destroyed.
    s->transform().SetParent(nullptr);  // the label outlives the overlay
    driver.scene->Destroy(overlay.gameObject());
    driver.Step();
    EXPECT_EQ(s->OnTextUpdatedAction.Count() + s->OnCompletedAction.Count() + s->OnRemovalAction.Count(), 0u);
    s->TextToInput(u"cd");  // no rename through a freed overlay
    // While the overlay lives it names the object after the text. The old name shows that its
    // handler is gone.
    EXPECT_EQ(s->gameObject().name, "Sequence: ab");
}

}  // namespace
