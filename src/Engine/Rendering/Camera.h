#pragma once
// A camera: how the window looks at the world. Plain data plus the projection maths that game code needs
// (world point to screen, screen point to ray); the window reads the main camera once per frame and draws
// through it.
//
// Conventions (shared with PointerEvent):
//  - Screen points are in pixels with the origin at the bottom left and y up; z is the depth in front of the
//    camera along its forward axis, in world units. The window flips y when it draws.
//  - Viewport points are the same with x and y in [0, 1] across the visible area.
//  - The camera looks along its transform's forward (+Z) with its transform's up as the screen's up.
//
// The screen size is what the window draws into (logical pixels, default 1280x720); the window sets it on
// each camera it draws through, and the aspect ratio follows it.

#include <string_view>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ray.h"
#include "Engine/UI/Color.h"

namespace Engine {

class Camera : public Component {
public:
    // The tag that marks the scene's main camera.
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr Vector2 kDefaultScreenSize{1280, 720};

    // Authored
    bool orthographic = false;     // false: perspective. May be switched at any time; takes effect at once.
    float fieldOfView = 60;        // perspective: vertical field of view, degrees, in (0, 180)
    float orthographicSize = 5;    // orthographic: half the visible height, world units
    float nearClipPlane = 0.3f;    // world units in front of the camera
    float farClipPlane = 1000;     // world units in front of the camera
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // what the window clears to where no sky is drawn

    // The scene's main camera: the first live camera (enabled, object active, scene booted), in creation order, whose
    // object is tagged kMainCameraTag; nullptr when there is none. Looked up anew on each call (no cache), so
    // a retag, a disable or a destroy is seen at once; cheap enough to call once per frame.
    [[nodiscard]] static Camera* Main(const Scene& scene);

    // Screen size in logical pixels. A zero or negative extent is refused (the size is kept).
    [[nodiscard]] Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 pixels);
    [[nodiscard]] float aspect() const { return screenSize_.x / screenSize_.y; }

    // World point -> screen pixels (x, y) and depth z. A point behind the camera (z < 0) comes out mirrored
    // through the centre under perspective; callers that place things on screen bring it in front first.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
    // Screen (x, y) pixels at depth z -> world point. Inverse of WorldToScreenPoint for z > 0.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the near plane through the screen point (z is ignored): under perspective it starts on
    // the near plane and spreads from the camera's position; orthographic rays are parallel to forward.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 viewport) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;

private:
    // Half extents of the visible area at depth 1 (perspective) or at any depth (orthographic).
    [[nodiscard]] Vector2 HalfExtents() const;

    Vector2 screenSize_ = kDefaultScreenSize;
};

}  // namespace Engine
