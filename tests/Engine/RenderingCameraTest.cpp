// The camera: projection both ways for perspective and orthographic views, and the main-camera lookup.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::Camera;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Starts with a scene that has no camera, so the lookup test can begin from nothing. Cameras are
// owned by the scene and begin with a 1280x720 screen, which the pixel and aspect tests rely on.
class CameraTest : public ::testing::Test {
protected:
    // Each call tags its camera as main unless told otherwise, so several tagged cameras can exist
    // side by side.
    Camera& MakeCamera(const std::string& name, bool main = true) {
        Engine::GameObject& go = scene.CreateObject(name);
        if (main) go.tag = std::string(Camera::kMainCameraTag);
        return go.AddComponent<Camera>();
    }

    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    // Vertical field of view in degrees for perspective rows, half the visible height in world
    // units for orthographic ones.
    float fovOrSize;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Engine::Vector2 screen;
    Vector3 world;
};

// Each point goes to the screen and back; the ray through its screen point passes through it.
TEST_F(CameraTest, WorldToScreenAndScreenToRayInverseEachOther) {
    const ProjectionCase cases[] = {
        {"perspective, centre", false, 60, {0, 0, -10}, {0, 0, 0}, {1280, 720}, {0, 0, 0}},
        {"perspective, off centre", false, 60, {0, 0, -10}, {0, 0, 0}, {1280, 720}, {2.5f, -1.5f, 3}},
        {"perspective, turned and raised", false, 40, {3, 6, -4}, {30, -45, 0}, {800, 600}, {-1, 1, 2}},
        {"perspective, rolled", false, 90, {0, 1, 0}, {0, 90, 20}, {1920, 1080}, {7, 2, 0.5f}},
        {"orthographic, centre", true, 5, {0, 0, -10}, {0, 0, 0}, {1280, 720}, {0, 0, 0}},
        {"orthographic, off centre", true, 5, {0, 0, -10}, {0, 0, 0}, {1280, 720}, {4, 3, 8}},
        {"orthographic, looking down", true, 8, {2, 20, 0}, {90, 0, 0}, {1024, 768}, {5, 0, -3}},
    };
    Camera& camera = MakeCamera("Camera");
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all rows, so each row sets the projection, its size, the screen and
        // the pose; anything left out would carry over from the row before.
        camera.orthographic = c.orthographic;
        (c.orthographic ? camera.orthographicSize : camera.fieldOfView) = c.fovOrSize;
        camera.SetScreenSize(c.screen);
        camera.transform().SetPosition(c.cameraPosition);
        camera.transform().SetEulerAngles(c.cameraEuler);

        // The z of the screen point is the depth along the view. Without it a pixel would stand
        // for a whole line of world points and the way back would have no single answer.
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world);

        const Engine::Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
        // Distance along the ray to the spot closest to the point. If that spot is the point
        // itself, the ray passes through it. The direction must have length 1 for this to be a
        // distance, which is checked just before.
        const float along = Vector3::Dot(c.world - ray.origin, ray.direction);
        EXPECT_GT(along, 0) << "the point lies in front of the ray's origin";
        ExpectNear(ray.GetPoint(along), c.world);
        // Orthographic rays are parallel, so each one points along the camera's forward axis
        // wherever its pixel lies.
        if (c.orthographic) ExpectNear(ray.direction, camera.transform().forward(), 1e-4f);
        // The ray starts on the near plane.
        EXPECT_NEAR(Vector3::Dot(ray.origin - c.cameraPosition, camera.transform().forward()), camera.nearClipPlane, 1e-3f);
    }
}

struct PixelCase {
    const char* name;
    bool orthographic;
    Vector3 world;
    Vector3 screen;  // pixels from the bottom left, depth
};

// A camera at (0, 0, -10) looking along +Z on a 1280x720 screen: 90 degrees vertical or half height 5.
TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftWithDepth) {
    // At depth 10 and 90 degrees the half height is 10 * tan(45) = 10, so y = 10 lands on the top
    // edge, 720. At depth 20 the half height is 20, so the same y covers half of it: 360 + 0.5 *
    // 360 = 540. Sideways the limits grow by the aspect, 1280 / 720. In the orthographic rows
    // depth changes z only: a point at z = 30 is 40 away and still hits the corner.
    const PixelCase cases[] = {
        {"perspective, centre", false, {0, 0, 0}, {640, 360, 10}},
        {"perspective, top edge", false, {0, 10, 0}, {640, 720, 10}},
        {"perspective, right edge", false, {10 * 1280.0f / 720, 0, 0}, {1280, 360, 10}},
        {"perspective, farther is nearer the centre", false, {0, 10, 10}, {640, 540, 20}},
        {"orthographic, top edge", true, {0, 5, 0}, {640, 720, 10}},
        {"orthographic, bottom left", true, {-5 * 1280.0f / 720, -5, 30}, {0, 0, 40}},
    };
    Camera& camera = MakeCamera("Camera");
    camera.fieldOfView = 90;
    camera.orthographicSize = 5;
    camera.transform().SetPosition({0, 0, -10});
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera.orthographic = c.orthographic;
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
        // Viewport coordinates are the same point divided by the screen size, 0 to 1 across the
        // view, with the depth left unscaled. The tolerance is tighter because the values are so
        // much smaller than pixels.
        ExpectNear(camera.WorldToViewportPoint(c.world),
                   {c.screen.x / 1280, c.screen.y / 720, c.screen.z}, 1e-4f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenSizeAndRefusesAnEmptyOne) {
    Camera& camera = MakeCamera("Camera");
    EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720);
    camera.SetScreenSize({800, 800});
    EXPECT_FLOAT_EQ(camera.aspect(), 1);
    camera.SetScreenSize({0, 600});   // a minimised window: keep the last size, never divide by zero
    camera.SetScreenSize({600, -1});
    // Each bad size is refused as a whole. Taking over just the valid part would have left a
    // height of 600 after the first call or a width of 600 after the second.
    EXPECT_EQ(camera.screenSize(), (Engine::Vector2{800, 800}));
}

TEST_F(CameraTest, ProjectionSwitchesAtRunTime) {
    Camera& camera = MakeCamera("Camera");
    camera.transform().SetPosition({0, 0, -10});
    // The point must lie off the view axis, because a point on the axis lands on the screen centre
    // in both projections and the switch would not show.
    const Vector3 point{1, 1, 10};
    const float perspectiveX = camera.WorldToScreenPoint(point).x;
    camera.orthographic = true;
    const float orthographicX = camera.WorldToScreenPoint(point).x;
    EXPECT_NE(perspectiveX, orthographicX);
    camera.orthographic = false;
    // Switching back gives the first result again, so the orthographic spell leaves nothing behind
    // in the camera.
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint(point).x, perspectiveX);
}

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
    Camera& camera = MakeCamera("Camera");
    // The camera stands at the origin looking along +Z, so this point has depth 0, the value a
    // perspective projection divides by. Only finite coordinates are required; no particular
    // position is promised.
    const Vector3 screen = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(screen.x));
    EXPECT_TRUE(std::isfinite(screen.y));
}

TEST_F(CameraTest, MainCameraIsTheFirstLiveTaggedCamera) {
    scene.Boot();
    EXPECT_EQ(Camera::Main(scene), nullptr) << "no camera at all";

    MakeCamera("Untagged", false);
    EXPECT_EQ(Camera::Main(scene), nullptr) << "a camera without the tag is not the main camera";

    // Both cameras carry the tag, and the one created first wins.
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(scene), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &second) << "switched by disabling";
    // Enabled again before its object is deactivated, so each way of dropping out is tested alone.
    // The same goes for reactivating the object before the tag changes.
    first.SetEnabled(true);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &second) << "switched by deactivating the object";
    first.gameObject().SetActive(true);
    first.gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::Main(scene), &second) << "switched by retagging";

    // The first camera stays retagged from here on, so the second is the last one that qualifies
    // and destroying it leaves no main camera, although two other live cameras remain.
    scene.Destroy(second.gameObject());
    EXPECT_EQ(Camera::Main(scene), nullptr) << "a destroyed camera is gone at once";
    // The lookup is repeated after a frame has run, to show that the answer doesn't change once
    // the destroyed object has been processed.
    driver.Step();
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
