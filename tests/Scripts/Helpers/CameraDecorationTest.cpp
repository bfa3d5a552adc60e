/*
 * Runs the camera helpers and the scene decorators in a stepped scene and checks the transforms,
 * lenses and materials they change. Most tests follow one path: a fake publisher raises an event,
 * the helper looks up an entry for it in its library, and the entry's values reach the scene. An
 * event without an entry has to leave everything as it was. The follow camera and the decorator's
 * test scheme need no event and act on frame steps alone. Libraries and invokers are filled in
 * before Boot where a test boots the scene.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "../Controllers/FakePublishers.h"
#include "Scripts/Helpers/CameraServices/CameraServices.h"
#include "Scripts/Helpers/Decorators/SceneDecorators.h"

namespace {

namespace Helpers = Assets::Scripts::Helpers;
namespace Enum = Assets::Scripts::Enum;
using Enum::LevelManagerEvents;
using States = DisplayTest::FakePublisher<LevelManagerEvents>;

struct Camera : ::testing::Test {
    // Members are initialised before this body runs, so the driver and its scene already exist
    // although they are declared further down.
    Camera() { states = &scene().CreateObject("States").AddComponent<States>(); }
    Engine::Scene& scene() { return *driver.scene; }
    // The colour scheme matters only to the decorators; the camera tests leave it at Default.
    void Raise(LevelManagerEvents e, Enum::ColorScheme scheme = Enum::ColorScheme::Default) {
        States::Packer args;
        args.Event = e;
        args.ColorScheme = scheme;
        states->Raise(args);
    }
    TestSupport::FrameDriver driver;
    States* states = nullptr;
};

// Compares with a tolerance, because blended positions and angles converted to and from a rotation
// are rarely exact.
static void ExpectNear(Engine::Vector3 a, Engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(Camera, FollowJumpsWithSpeedOneStaysWithZeroAndClampsTwoKeepingItsHeight) {
    // Each speed gets a new hero and a new camera, which starts at the origin, so no run inherits
    // a position from the one before.
    for (float speed : {0.0f, 1.0f, 2.0f, 0.5f}) {
        auto& target = scene().CreateObject("Hero").transform();
        target.SetPosition({10, 7, 20});  // well above the camera's height
        auto& follow = scene().CreateObject("Camera").AddComponent<Helpers::CameraFollow>();
        follow._cameraOffset = {1, 5, 8};
        follow._smoothSpeed = speed;
        follow._targetTransform = &target;
        driver.Step();
        // The offset is subtracted from the target in x and z, 10 - 1 = 9 and 20 - 8 = 12, but the
        // height is the offset's own 5. The hero's 7 plays no part in it.
        const Engine::Vector3 wanted{9, 5, 12};
        // The speed is the share of the remaining way covered in a step: 0.5 gets from the origin
        // to (4.5, 2.5, 6). Without the clamp, 2 would overshoot to (18, 10, 24).
        const Engine::Vector3 afterOne = speed == 0 ? Engine::Vector3{} : speed >= 1 ? wanted : Engine::Vector3{4.5f, 2.5f, 6};
        ExpectNear(follow.transform().position(), afterOne);
        // At speed 0.5 the remaining distance halves each step, so after 31 steps it is far below
        // the tolerance.
        driver.Step(30);
        ExpectNear(follow.transform().position(), speed == 0 ? Engine::Vector3{} : wanted);
    }
}

// A rig whose lens starts at 5, with one event that asks for size 8 and another that asks for 5
// again.
struct Zoom : Camera {
    Zoom() {
        auto& rig = scene().CreateObject("Rig");
        vcam = &rig.AddComponent<Engine::VirtualCamera>();
        scaler = &rig.AddComponent<Helpers::CameraOrthographicScaler>();
        scaler->_camera = vcam;
        scaler->_invokers = {states};
        Helpers::OrthographicScaleBucket out, in;
        out.SetKey(LevelManagerEvents::OnStartStateLoaded);
        out.NewOrtScale = 8;
        in.SetKey(LevelManagerEvents::OnCloseStateLoaded);
        in.NewOrtScale = 5;
        // The buckets are copied here, so their keys and sizes have to be set beforehand.
        scaler->_serviceLibrary.Content() = {out, in};
        vcam->lens.orthographicSize = 5;
        scene().Boot();
    }
    Engine::VirtualCamera* vcam = nullptr;
    Helpers::CameraOrthographicScaler* scaler = nullptr;
};

TEST_F(Zoom, OutToEightStopsOnTheFirstFrameAtOrPastItAndBackMakesOneStep) {
    Raise(LevelManagerEvents::OnEnemyFinished);  // no entry
    EXPECT_FALSE(scaler->IsResizing());
    Raise(LevelManagerEvents::OnStartStateLoaded);
    float previous = 5;
    int frames = 0;
    // The frame limit keeps the test from hanging if the resizing never ends.
    while (scaler->IsResizing() && frames < 1000) {
        driver.Step(1, 0.1f);
        ++frames;
        // While resizing goes on the size has to be below 8, so the frame that ends it is the
        // first to reach or pass 8.
        if (scaler->IsResizing()) {
            EXPECT_LT(vcam->lens.orthographicSize, 8);
        }
        EXPECT_GT(vcam->lens.orthographicSize, previous);
        previous = vcam->lens.orthographicSize;
    }
    EXPECT_GE(vcam->lens.orthographicSize, 8);
    // These bounds fit frames that each cover a tenth of the way to 9, one past the requested
    // size: 13 frames give about 7.98 and the 14th about 8.08, where it stops.
    EXPECT_LT(vcam->lens.orthographicSize, 8.1f);
    EXPECT_GT(frames, 5);

    const float before = vcam->lens.orthographicSize;
    Raise(LevelManagerEvents::OnCloseStateLoaded);
    driver.Step(1, 0.1f);
    EXPECT_FALSE(scaler->IsResizing());
    // The step aims at 6, one above the requested 5, and covers a tenth of the way: from about
    // 8.08 to about 7.88. The size is already at or past 5 after it, so resizing ends there and
    // the lens does not go on to 5.
    EXPECT_NEAR(vcam->lens.orthographicSize, before + (6 - before) * 0.1f, 1e-4);
    // Ten more frames must not move the lens, which confirms that the resizing has really ended.
    driver.Step(10, 0.1f);
    EXPECT_NEAR(vcam->lens.orthographicSize, before + (6 - before) * 0.1f, 1e-4);
}

TEST_F(Camera, AimSetsFollowAndLookAtAndAShakeLastsItsDuration) {
    auto& rig = scene().CreateObject("Rig");
    auto& vcam = rig.AddComponent<Engine::VirtualCamera>();
    // The noise sits on the same object as vcam, where the shaker has to find it; the bare rig has
    // none.
    auto& noise = rig.AddComponent<Engine::CameraNoise>();
    auto& bare = scene().CreateObject("Bare rig").AddComponent<Engine::VirtualCamera>();
    auto& aim = rig.AddComponent<Helpers::CameraAimSelector>();
    aim._camera = &vcam;
    aim._invokers = {states};
    auto& hero = scene().CreateObject("Hero").transform();
    Helpers::CameraAimBucket entry;
    entry.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    entry.Aim = &hero;
    aim._serviceLibrary.Content() = {entry};

    using Mechanics = DisplayTest::FakePublisher<Enum::MechanicsEvents>;
    auto& walls = scene().CreateObject("Walls").AddComponent<Mechanics>();
    auto& shaker = scene().CreateObject("Shaker").AddComponent<Helpers::CameraShaker>();
    shaker._invokers = {&walls};
    shaker._duration = 0.5f;
    // The amplitude the noise should have while a shake lasts.
    shaker._insentity = 2;
    Helpers::CameraShakeBucket wall, push;
    wall.SetKey(Enum::MechanicsEvents::OnObstacleDestroyed);
    wall.Camera = &vcam;
    push.SetKey(Enum::MechanicsEvents::OnEnemyPushed);
    push.Camera = &bare;  // no noise component: not shaken
    shaker._serviceLibrary.Content() = {wall, push};
    scene().Boot();

    Raise(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(vcam.follow.Get(), &hero);
    EXPECT_EQ(vcam.lookAt.Get(), &hero);

    // The rig without noise goes first, so the shaker has to get past it and still answer the next
    // event.
    walls.Raise(Enum::MechanicsEvents::OnEnemyPushed);
    walls.Raise(Enum::MechanicsEvents::OnObstacleDestroyed);
    EXPECT_EQ(noise.amplitudeGain, 2);
    driver.StepSeconds(0.3);
    walls.Raise(Enum::MechanicsEvents::OnObstacleDestroyed);  // a second shake is cut short by the first's end
    // 0.3 + 0.25 = 0.55 seconds is past the first shake's end at 0.5, although the second, started
    // at 0.3, would have lasted until 0.8.
    driver.StepSeconds(0.25);
    EXPECT_EQ(noise.amplitudeGain, 0);
}

TEST_F(Camera, TheLightTurnsForTheRoundAndBackAndACloseAloneLeavesIt) {
    auto& sun = scene().CreateObject("Sun").transform();
    // This rotation is the one to be restored, so it is set before the light pointer starts.
    sun.SetEulerAngles({30, 20, 0});
    auto& pointer = scene().CreateObject("Light pointer").AddComponent<Helpers::LightPointer>();
    pointer._light = &sun;
    pointer._invokers = {states};
    scene().Boot();

    Raise(LevelManagerEvents::OnSetupStateLoaded);
    // Angles are read back between 0 and 360, so a yaw of -45 appears as 315.
    ExpectNear(sun.eulerAngles(), {50, 360 - 45, 0});
    Raise(LevelManagerEvents::OnCloseStateLoaded);
    ExpectNear(sun.eulerAngles(), {30, 20, 0});
    // No setup came in between, so there is nothing to turn back and the restored rotation has to
    // stay.
    Raise(LevelManagerEvents::OnCloseStateLoaded);  // the tower closes twice
    ExpectNear(sun.eulerAngles(), {30, 20, 0});
}

// Adds an environment for the sky and a fog object at height 1 with a renderer, the things the
// decorators change.
struct Decoration : Camera {
    Decoration() {
        environment = &scene().CreateObject("Environment").AddComponent<Engine::Environment>();
        fog = &scene().CreateObject("Fog");
        fog->transform().SetPosition({3, 1, 4});
        fog->AddComponent<Engine::MeshRenderer>();
    }
    // Builds a complete entry for one scheme. The order of Materials matters: index 0 is the track
    // and index 1 the wall, and the decorator's own material buckets refer to these by key. The
    // entry only points at the materials, which the store holds.
    Helpers::MechanicsMaterialBucket Scheme(Enum::ColorScheme key, const char* name) {
        Helpers::MechanicsMaterialBucket entry;
        entry.SetKey(key);
        entry.SkyboxMaterial = &materials.Create(std::string(name) + " sky");
        entry.FogMaterial = &materials.Create(std::string(name) + " fog");
        entry.FogHeight = -2;
        Engine::Material& track = materials.Create(std::string(name) + " track", "Toon");
        track.SetColor("_BaseColor", {0, 1, 0, 1});
        Engine::Material& wall = materials.Create(std::string(name) + " wall", "Lit");
        wall.SetColor("_BaseColor", {0, 0, 1, 1});
        entry.Materials = {&track, &wall};
        return entry;
    }
    Engine::MaterialStore materials;
    Engine::Environment* environment = nullptr;
    Engine::GameObject* fog = nullptr;
};

TEST_F(Decoration, ASetupDressesSkyFogTracksAndObstaclesForItsScheme) {
    Helpers::MechanicsMaterialLibrary library;
    library.Content() = {Scheme(Enum::ColorScheme::Sunset, "Sunset")};
    Engine::Material& playerTrack = materials.Create("Player track", "Toon");
    Engine::Material& obstacle = materials.Create("Obstacle", "Lit");
    Engine::Material& untouched = materials.Create("Untouched", "Lit");
    auto& decorator = scene().CreateObject("Decorator").AddComponent<Helpers::MechanicalDecorator>();
    decorator._invokers = {states};
    decorator._serviceLibrary = &library;
    decorator._fog = {&fog->transform()};
    Corvel::Services::MaterialBucket pair;
    // The key is an index into the scheme's Materials, so 0 gives the player track the scheme's
    // green track colour.
    pair.SetKey(0);
    pair.Material = &playerTrack;
    decorator._playerTrackMaterials.Content() = {pair};
    // The bucket can be reused, because the assignment above stored a copy. Key 1 selects the blue
    // wall.
    pair.SetKey(1);
    pair.Material = &obstacle;
    Corvel::Services::MaterialBucket outOfRange;
    // The scheme has only two materials, so index 7 matches none and this material has to be left
    // alone.
    outOfRange.SetKey(7);
    outOfRange.Material = &untouched;
    decorator._obstacleMaterials.Content() = {pair, outOfRange};
    scene().Boot();

    Raise(LevelManagerEvents::OnSetupStateLoaded, Enum::ColorScheme::Frost);  // no entry: nothing changes
    Raise(LevelManagerEvents::OnStartStateLoaded, Enum::ColorScheme::Sunset);  // not a setup
    EXPECT_EQ(environment->skybox, nullptr);
    EXPECT_EQ(fog->transform().position().y, 1);

    Raise(LevelManagerEvents::OnSetupStateLoaded, Enum::ColorScheme::Sunset);
    EXPECT_EQ(environment->skybox, materials.Find("Sunset sky"));
    EXPECT_EQ(fog->GetComponent<Engine::MeshRenderer>()->material, materials.Find("Sunset fog"));
    // Only the height comes from the scheme; x and z keep the values the fog was placed with.
    ExpectNear(fog->transform().position(), {3, -2, 4});
    // The colour is written into the material already in use, so whatever shares that material
    // changes with it.
    EXPECT_EQ(playerTrack.GetColor("_BaseColor"), (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(obstacle.GetColor("_BaseColor"), (Engine::Color{0, 0, 1, 1}));
    // The material was created without this colour, so even a default value written to it would be
    // noticed.
    EXPECT_FALSE(untouched.HasColor("_BaseColor"));
}

TEST_F(Decoration, TheTestSchemeIsAppliedOnceAtTheNextFrame) {
    Helpers::MechanicsMaterialLibrary library;
    library.Content() = {Scheme(Enum::ColorScheme::Night, "Night")};
    auto& decorator = scene().CreateObject("Decorator").AddComponent<Helpers::MechanicalDecorator>();
    decorator._serviceLibrary = &library;
    // No invokers are set, so the flag and this scheme are the only things that can cause a
    // change.
    decorator._scheme = Enum::ColorScheme::Night;
    decorator._useTestSheme = true;
    scene().Boot();
    driver.Step();
    EXPECT_EQ(environment->skybox, materials.Find("Night sky"));
    // The decorator clears the flag itself, which keeps the scheme from being applied again in
    // later frames.
    EXPECT_FALSE(decorator._useTestSheme);
}

TEST_F(Decoration, TheEnvironmentFollowsAnyAnnouncementThatNamesAModeWithAnEntry) {
    using Game = DisplayTest::FakePublisher<Enum::GameManagerEvents>;
    auto& game = scene().CreateObject("Game").AddComponent<Game>();
    Helpers::EnvironmentDecoratorLibrary library;
    Helpers::EnvironmentDecoratorBucket keyDash;
    keyDash.SetKey(Enum::LevelManagerEnum::KeyDash);
    keyDash.SkyboxMaterial = &materials.Create("Race sky");
    keyDash.FogMaterial = &materials.Create("Race fog");
    keyDash.FogHeight = 5;
    library.Content() = {keyDash};
    auto& decorator = scene().CreateObject("Environment decorator").AddComponent<Helpers::EnvironmentDecorator>();
    decorator._invokers = {&game};
    decorator._serviceLibrary = &library;
    decorator._fog = {&fog->transform()};
    scene().Boot();

    Game::Packer args;
    // Both raises use the same event, so the mode in ManagerType alone decides whether anything
    // changes.
    args.Event = Enum::GameManagerEvents::OnLevelFinished;
    args.ManagerType = Enum::LevelManagerEnum::TowerType;  // no entry
    game.Raise(args);
    // A mode without an entry leaves the sky unset, so the change checked below has to come from
    // the second announcement.
    EXPECT_EQ(environment->skybox, nullptr);
    args.ManagerType = Enum::LevelManagerEnum::KeyDash;
    game.Raise(args);
    EXPECT_EQ(environment->skybox, materials.Find("Race sky"));
    // The entry's height replaces the 1 that the fixture gave the fog.
    EXPECT_EQ(fog->transform().position().y, 5);
}

}  // namespace
