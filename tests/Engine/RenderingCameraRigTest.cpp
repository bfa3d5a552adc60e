// The camera rig: the driver moves the real camera to the active virtual camera after every frame.

#include <gtest/gtest.h>

#include "Engine/Component.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::Vector3;
using Engine::VirtualCamera;

// The tolerance applies to each axis on its own, not to the distance between the two points. The
// checks are EXPECT, so a miss on one axis still reports the other two and the test goes on.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Moves its object one unit along +X in every per-frame step, as a runner would.
class Runner : public Engine::Component {
public:
    // One unit per step makes the expected x equal to the number of frames stepped, as long as the
    // object starts at x = 0.
    void Update() override { transform().Translate({1, 0, 0}); }
};

class CameraRigTest : public ::testing::Test {
protected:
    // The camera and its driver share one object, so the driver moves the object it sits on. The
    // follow camera gets priority 10, which leaves room for tests to add cameras above it (20) and
    // below it (5).
    void SetUp() override {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<Engine::Camera>();
        driverComponent = &cameraObject.AddComponent<Engine::VirtualCameraDriver>();
        hero = &scene.CreateObject("Hero").transform();
        vcam = &MakeVirtualCamera("Follow Cam", 10);
    }
    // The offset counts only for a camera that has a follow target. Without one, the real camera
    // lands exactly on the virtual camera's own transform, as the priority test shows.
    VirtualCamera& MakeVirtualCamera(const char* name, int priority) {
        auto& v = scene.CreateObject(name).AddComponent<VirtualCamera>();
        v.priority = priority;
        v.followOffset = {0, 3, -8};
        return v;
    }

    // Must stay declared before `scene`, which is bound to this driver's scene while the fixture
    // is being constructed.
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    // These pointers are borrowed from objects living in the scene. Once an object has been
    // destroyed and the frame has ended, its pointer must not be used.
    Engine::Camera* camera = nullptr;
    Engine::VirtualCameraDriver* driverComponent = nullptr;
    Engine::Transform* hero = nullptr;
    VirtualCamera* vcam = nullptr;
};

// The target moves in Update and the camera must be placed after that. A camera placed before the
// move would trail by one unit, giving x = 0 after the first frame and x = 4 after the fifth.
TEST_F(CameraRigTest, CameraTakesTheFollowTargetPlusOffsetInTheSameFrameTheTargetMoved) {
    hero->gameObject().AddComponent<Runner>();
    vcam->follow = hero;
    driver.Step();
    ExpectNear(hero->position(), {1, 0, 0});
    ExpectNear(camera->transform().position(), {1, 3, -8});
    driver.Step(4);
    ExpectNear(camera->transform().position(), {5, 3, -8});
    EXPECT_EQ(driverComponent->lastActive(), vcam);
}

TEST_F(CameraRigTest, SharpnessIsTheShareOfTheWayPerFrame) {
    struct Case {
        float sharpness;
        Vector3 afterOneFrame;
    };
    // The goal is {10, 0, 0} + {0, 3, -8} = {10, 3, -8}. Sharpness 0 stays at the start, 0.5
    // covers half of each axis, 1 arrives, and 2 must arrive without overshooting.
    const Case cases[] = {{0, {0, 0, 0}}, {0.5f, {5, 1.5f, -4}}, {1, {10, 3, -8}}, {2, {10, 3, -8}}};
    hero->SetPosition({10, 0, 0});
    vcam->follow = hero;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sharpness);
        // The share is measured from where the virtual camera stands, so each case has to start
        // from the origin again and not from where the last case ended.
        vcam->transform().SetPosition({0, 0, 0});
        vcam->followSharpness = c.sharpness;
        driver.Step();
        ExpectNear(camera->transform().position(), c.afterOneFrame);
    }
}

TEST_F(CameraRigTest, LookAtTurnsTheCameraTowardItsTarget) {
    // With no follow target the position stays put and only the rotation changes. From {0, 5, -5}
    // to the origin the direction is {0, -5, 5}, which normalizes to the same vector as {0, -1,
    // 1}.
    vcam->transform().SetPosition({0, 5, -5});
    auto& flag = scene.CreateObject("Flag").transform();
    flag.SetPosition({0, 0, 0});
    vcam->lookAt = &flag;
    driver.Step();
    ExpectNear(camera->transform().forward(), Vector3{0, -1, 1}.Normalized());
}

TEST_F(CameraRigTest, LensIsCopiedAndTheProjectionStaysTheCamerasOwn) {
    camera->orthographic = true;
    vcam->lens.orthographicSize = 8;
    vcam->lens.fieldOfView = 35;
    driver.Step();
    EXPECT_EQ(camera->orthographicSize, 8);
    EXPECT_EQ(camera->fieldOfView, 35);
    EXPECT_TRUE(camera->orthographic);
    // A second change after the first frame shows that the lens is copied again on later frames,
    // not just when the camera becomes active.
    vcam->lens.orthographicSize = 5;
    driver.Step();
    EXPECT_EQ(camera->orthographicSize, 5);
}

TEST_F(CameraRigTest, HighestPriorityLiveVirtualCameraIsActive) {
    // Priority decides here: the lobby camera wins with 20 against 10.
    VirtualCamera& lobby = MakeVirtualCamera("Lobby Cam", 20);
    lobby.transform().SetPosition({0, 1, -3});
    vcam->transform().SetPosition({7, 7, 7});
    driver.Step();
    EXPECT_EQ(VirtualCamera::Active(scene), &lobby);
    ExpectNear(camera->transform().position(), {0, 1, -3});

    lobby.gameObject().SetActive(false);
    driver.Step();
    EXPECT_EQ(VirtualCamera::Active(scene), vcam);
    ExpectNear(camera->transform().position(), {7, 7, 7});

    vcam->SetEnabled(false);
    // Moving the camera by hand first makes a stray write by the driver visible, since the last
    // driven position was {7, 7, 7}.
    camera->transform().SetPosition({1, 1, 1});
    driver.Step();
    EXPECT_EQ(driverComponent->lastActive(), nullptr);
    ExpectNear(camera->transform().position(), {1, 1, 1});  // no virtual camera: the camera stays

    // One made after the driver has run is followed from its first frame, and no longer once destroyed.
    VirtualCamera& late = MakeVirtualCamera("Late Cam", 5);
    // Priority 5 is the lowest in this test, yet it wins because the other two cameras are
    // switched off.
    late.transform().SetPosition({2, 3, 4});
    driver.Step();
    EXPECT_EQ(driverComponent->lastActive(), &late);
    ExpectNear(camera->transform().position(), {2, 3, 4});
    scene.Destroy(late.gameObject());
    driver.Step();
    EXPECT_EQ(driverComponent->lastActive(), nullptr);
}

TEST_F(CameraRigTest, DestroyedFollowTargetReadsMissingAndTheCameraHoldsStill) {
    vcam->follow = hero;
    vcam->lookAt = hero;
    hero->SetPosition({2, 0, 10});
    driver.Step();
    const Vector3 held = camera->transform().position();

    // From here on `hero` is about to dangle, so the checks go through the virtual camera's own
    // references, which read as null once the target is gone.
    scene.Destroy(hero->gameObject());
    EXPECT_FALSE(vcam->follow) << "missing from the moment Destroy is asked";
    driver.Step(3);  // the object is freed at the end of the first of these frames
    EXPECT_EQ(vcam->follow.Get(), nullptr);
    EXPECT_EQ(vcam->lookAt.Get(), nullptr);
    ExpectNear(camera->transform().position(), held);
}

TEST_F(CameraRigTest, NoiseShakesWithinItsGainAndStopsAtZero) {
    auto& noise = vcam->gameObject().AddComponent<Engine::CameraNoise>();
    vcam->transform().SetPosition({0, 0, -10});
    noise.amplitudeGain = 0.5f;
    // A single frame may happen to have almost no shake, so one clear movement in 30 frames is
    // enough, while the upper bound is checked on every frame.
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        driver.Step();
        const float off = (camera->transform().position() - Vector3{0, 0, -10}).Length();
        EXPECT_LE(off, 0.5f + 1e-4f);
        moved = moved || off > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(vcam->noise(), &noise);

    // Landing back on the exact rest position shows that earlier shake was not left behind in the
    // virtual camera's transform.
    noise.amplitudeGain = 0;
    driver.Step();
    ExpectNear(camera->transform().position(), {0, 0, -10});
}

TEST_F(CameraRigTest, VirtualCameraOnTheCamerasOwnObjectMovesItWithoutNoiseBuildingUp) {
    vcam->SetEnabled(false);
    auto& own = camera->gameObject().AddComponent<VirtualCamera>();
    own.follow = hero;
    own.followOffset = {0, 2, -4};
    // Here the virtual camera and the real camera share one transform, so an offset written to it
    // would be the starting point of the next frame and add up. After ten frames at gain 1 the
    // position must still be the plain follow goal, the hero's origin plus the offset.
    camera->gameObject().AddComponent<Engine::CameraNoise>().amplitudeGain = 1;
    driver.Step(10);
    ExpectNear(camera->transform().position(), {0, 2, -4});
}

}  // namespace
