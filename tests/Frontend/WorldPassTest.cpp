// The world pass: what the main camera sees becomes shaded, fogged pieces in back-to-front order.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "Frontend/WorldPass.h"

namespace {

using Engine::Vector3;

// Each test gets its own scene with a main camera ten units in front of the origin and two above
// it, so the camera looks slightly down. Tests add objects, then build a frame and check the
// resulting pieces in pixels.
class WorldPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cam = scene.CreateObject("Camera");
        cam.tag = std::string(Engine::Camera::kMainCameraTag);
        cam.transform().SetPosition({0, 2, -10});
        // LookAt comes after SetPosition because the direction depends on where the camera stands.
        cam.transform().LookAt(Vector3{0, 0, 0});
        // Kept so that tests can destroy the camera's object; the pointer must not be used after
        // that.
        camera = &cam.AddComponent<Engine::Camera>();
    }
    // Returns the component itself, so a test can still change its layer, scale or enabled state
    // before the frame is built.
    Engine::MeshRenderer& Mesh(Engine::PrimitiveShape shape, Vector3 at, Engine::Color color = Engine::Color::White()) {
        auto& go = scene.CreateObject("Mesh");
        go.transform().SetPosition(at);
        auto& m = go.AddComponent<Engine::MeshRenderer>();
        m.shape = shape;
        m.color = color;
        return m;
    }
    // Steps the driver once before collecting, so objects created or destroyed by the test have
    // joined or left the scene. The picture is 1280 x 720, which puts its middle at pixel (640,
    // 360).
    Frontend::WorldFrame Build() {
        driver.Step();
        return Frontend::BuildWorldFrame(scene, Frontend::FitViewport(1280, 720));
    }

    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // bound to the driver's own.
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::Camera* camera = nullptr;
};

TEST_F(WorldPassTest, NoMainCameraDrawsNoWorld) {
    scene.Destroy(camera->gameObject());
    Mesh(Engine::PrimitiveShape::Box, {0, 0, 0});
    EXPECT_FALSE(Build().hasCamera);
}

TEST_F(WorldPassTest, AKeptIndexSeesRenderersThatJoinAndLeaveTheScene) {
    // One index serves all the builds below, so each build has to notice what changed since the
    // one before.
    Frontend::WorldIndex index;
    const Frontend::Viewport viewport = Frontend::FitViewport(1280, 720);
    driver.Step();
    EXPECT_TRUE(Frontend::BuildWorldFrame(scene, viewport, index).pieces.empty());
    Engine::MeshRenderer& box = Mesh(Engine::PrimitiveShape::Box, {0, 0, 0});
    driver.Step();
    EXPECT_EQ(Frontend::BuildWorldFrame(scene, viewport, index).pieces.size(), 2u);
    // No step follows the disabling or precedes the next build, so the change must show at once.
    box.SetEnabled(false);
    EXPECT_TRUE(Frontend::BuildWorldFrame(scene, viewport, index).pieces.empty());
    // Enabled again before it is destroyed, so the empty result below comes from the destruction
    // and not from the disabling.
    box.SetEnabled(true);
    scene.Destroy(box.gameObject());
    driver.Step();
    EXPECT_TRUE(Frontend::BuildWorldFrame(scene, viewport, index).pieces.empty());
    // The camera leaving is seen too.
    scene.Destroy(camera->gameObject());
    driver.Step();
    EXPECT_FALSE(Frontend::BuildWorldFrame(scene, viewport, index).hasCamera);
}

TEST_F(WorldPassTest, ABoxShowsTheFacesTurnedToTheCameraShadedByTheLight) {
    Mesh(Engine::PrimitiveShape::Box, {0, 0, 0});
    const Frontend::WorldFrame frame = Build();
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(frame.pieces.size(), 2u);  // the front and the top; the rest face away
    // Lit from above by default: the top face is brighter than the front.
    float top = 0, front = 0;
    for (const auto& p : frame.pieces) {
        ASSERT_EQ(p.polygon.size(), 4u);
        // The mesh is white, so the red channel alone serves as the brightness.
        const float r = p.polygon[0].color.r;
        // The top face's vertices lie higher on the screen than the front face's lowest ones.
        if (p.polygon[0].pixel.y < 360 && p.polygon[2].pixel.y < 360) top = r;
        else front = r;
    }
    EXPECT_GT(top, front);
    // The box stands in the middle of the picture.
    for (const auto& p : frame.pieces)
        for (const auto& v : p.polygon) {
            EXPECT_NEAR(v.pixel.x, 640, 120);
            EXPECT_NEAR(v.pixel.y, 400, 140);
        }
}

TEST_F(WorldPassTest, PiecesComeBackToFrontWithinALayerAndLayersInOrder) {
    // The nearer sphere is created before the farther one, so creation order alone would fail the
    // depth check below.
    Mesh(Engine::PrimitiveShape::Sphere, {0, 0, 0});
    Mesh(Engine::PrimitiveShape::Sphere, {0, 0, 20});
    Mesh(Engine::PrimitiveShape::Sphere, {0, 0, 40}).sortingLayer = -1;  // farthest, but an earlier layer
    Mesh(Engine::PrimitiveShape::Sphere, {0, 0, -20});  // behind the camera: left out
    const Frontend::WorldFrame frame = Build();
    ASSERT_EQ(frame.pieces.size(), 3u);
    EXPECT_EQ(frame.pieces[0].sortingLayer, -1);
    EXPECT_GT(frame.pieces[1].depth, frame.pieces[2].depth);
    EXPECT_GT(frame.pieces[2].polygon.size(), 8u);  // a disc
}

TEST_F(WorldPassTest, FogAndSkyComeFromTheEnvironment) {
    auto& env = scene.CreateObject("Env").AddComponent<Engine::Environment>();
    // The environment holds only the address of this local material, so it has to outlive the
    // build.
    Engine::Material sky("Sky", "SkyGradient");
    sky.SetColor(Engine::Environment::kSkyTopColor, {0, 0, 1, 1});
    sky.SetColor(Engine::Environment::kSkyHorizonColor, {1, 1, 1, 1});
    env.skybox = &sky;
    env.fog = {true, {1, 0, 0, 1}, 5, 15};
    // About 50 units from the camera while the fog is complete at 15, so the green is wholly
    // replaced by the fog's red.
    Mesh(Engine::PrimitiveShape::Sphere, {0, 0, 40}, {0, 1, 0, 1});  // beyond the fog's end
    const Frontend::WorldFrame frame = Build();
    EXPECT_TRUE(frame.sky.gradient);
    EXPECT_EQ(frame.sky.top, (Engine::Color{0, 0, 1, 1}));
    ASSERT_EQ(frame.pieces.size(), 1u);
    EXPECT_EQ(frame.pieces[0].polygon[0].color, (Engine::Color{1, 0, 0, 1}));

    // Fog runs from 10 to 20. Distance 5 is before the start and leaves black unchanged; 15 gives
    // (15 - 10) / (20 - 10) = 0.5, halfway from black to white. A default view applies no fog.
    const Frontend::FogSettingsView fog{true, {1, 1, 1, 1}, 10, 20};
    EXPECT_EQ(Frontend::ApplyFog({0, 0, 0, 1}, 5, fog), (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Frontend::ApplyFog({0, 0, 0, 1}, 15, fog), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Frontend::ApplyFog({0, 0, 0, 1}, 15, {}), (Engine::Color{0, 0, 0, 1}));
}

TEST_F(WorldPassTest, AGroundReachingBehindTheCameraIsClippedNotDropped) {
    // The ground spans z from -50 to 50 and the camera is at -10, so some corners lie behind it.
    // Projecting those directly would divide by a zero or negative depth, hence the check for
    // finite pixels.
    Mesh(Engine::PrimitiveShape::Plane, {0, 0, 0}).transform().SetLocalScale({10, 1, 10});  // 100 x 100 around the camera
    const Frontend::WorldFrame frame = Build();
    ASSERT_EQ(frame.pieces.size(), 1u);
    EXPECT_GE(frame.pieces[0].polygon.size(), 4u);
    for (const auto& v : frame.pieces[0].polygon) EXPECT_TRUE(std::isfinite(v.pixel.x) && std::isfinite(v.pixel.y));
}

TEST_F(WorldPassTest, SpritesFaceTheCamera) {
    auto& go = scene.CreateObject("Hero");
    auto& s = go.AddComponent<Engine::SpriteRenderer>();
    s.sprite = {"hero", {1, 1}};
    s.size = {2, 2};
    const Frontend::WorldFrame frame = Build();
    ASSERT_EQ(frame.pieces.size(), 1u);
    EXPECT_EQ(frame.pieces[0].sprite, "hero");
    EXPECT_NEAR(frame.pieces[0].centre.x, 640, 1);
    // A square sprite stays square on screen only if it is turned to the camera; standing upright
    // under this downward view, it would look shorter than wide.
    EXPECT_NEAR(frame.pieces[0].size.x, frame.pieces[0].size.y, 1);
    EXPECT_GT(frame.pieces[0].size.y, 96);
}

}  // namespace

// A hero's animator moves its picture: a jump lifts the hero and its accessory together (the accessory's
// animator is its parent's) and lands again; a mirrored hero lunges to the left; a fall tips it over and holds.
TEST_F(WorldPassTest, AnAnimatorsStateMovesTheSpriteAndItsChild) {
    // The animator is given only a pointer to this local, so it must stay alive through every
    // sample below.
    Engine::AnimatorController controller;
    controller.states.push_back({"Idle", 1.0f, true, "idle"});
    controller.states.push_back({"Jump", 0.8f, false, "jump"});
    controller.states.push_back({"Punch", 0.6f, false, "punch"});
    controller.states.push_back({"FallFlat", 0.8f, false, "fall"});
    auto& go = scene.CreateObject("Hero");
    auto& body = go.AddComponent<Engine::SpriteRenderer>();
    body.sprite = {"hero", {1, 1}};
    // The child gets no animator of its own, so any movement it shows comes from the hero's.
    auto& child = scene.CreateObject("Accessory", &go.transform());
    child.transform().SetLocalPosition({0.3f, 0.3f, 0});
    child.AddComponent<Engine::SpriteRenderer>().sprite = {"hat", {1, 1}};
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.controller = &controller;
    driver.Step();  // the objects start
    // Samples one moment of a state and returns the hero's piece first and the accessory's second.
    // The animator is updated by hand and the driver is not stepped, so only the requested seconds
    // pass. The flip is set on every call, so a mirrored sample does not affect the next.
    auto at = [&](const char* state, float seconds, bool flip = false) {
        body.flipX = flip;
        animator.Play(state);
        animator.Update(0);
        animator.Update(seconds);
        const Frontend::WorldFrame frame = Frontend::BuildWorldFrame(scene, Frontend::FitViewport(1280, 720));
        std::pair<Frontend::WorldPiece, Frontend::WorldPiece> out;
        for (const auto& p : frame.pieces) (p.sprite == "hero" ? out.first : out.second) = p;
        return out;
    };
    const auto rest = at("Idle", 0);
    const auto up = at("Jump", 0.4f);
    const auto landed = at("Jump", 0.8f);
    EXPECT_LT(up.first.centre.y, rest.first.centre.y - 20);  // higher on the screen
    // The offset between hat and hero must match the one at rest, within two pixels, so the pair
    // rises as one.
    EXPECT_NEAR(up.second.centre.y - up.first.centre.y, rest.second.centre.y - rest.first.centre.y, 2);
    EXPECT_NEAR(landed.first.centre.y, rest.first.centre.y, 2);
    // 0.18 of the punch's 0.6 seconds is 30% of the way through, while the lunge is still showing.
    EXPECT_GT(at("Punch", 0.18f).first.centre.x, rest.first.centre.x + 5);
    EXPECT_LT(at("Punch", 0.18f, true).first.centre.x, rest.first.centre.x - 5);
    // Five seconds is far past the state's 0.8, so this checks that the final tilt of 90 degrees
    // is held rather than restarted.
    EXPECT_NEAR(at("FallFlat", 5.0f).first.angle, 90, 0.5f);
}
