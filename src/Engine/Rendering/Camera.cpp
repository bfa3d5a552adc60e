/*
 * Converts points between world, viewport and screen space, with viewport space as the middle step
 * in both directions. The screen functions only scale by the screen size and leave the projection
 * to the viewport functions. Those share HalfExtents, so a change of lens or aspect ratio affects
 * both directions alike.
 */
#include "Engine/Rendering/Camera.h"

#include <cmath>
#include <numbers>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

namespace Engine {
namespace {
// Depth used in place of 0 for a point in the camera's own plane, so the projection stays finite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::Main(const Scene& scene) {
    Camera* found = nullptr;
    // The visit goes on after a match, so the check on found keeps the first one.
    scene.ForEach<Camera>([&](Camera& c) {
        if (!found && c.IsLive() && c.gameObject().tag == kMainCameraTag) found = &c;
    });
    return found;
}

void Camera::SetScreenSize(Vector2 pixels) {
    // Both extents must be positive, because aspect() and ScreenToViewportPoint divide by them.
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

Vector2 Camera::HalfExtents() const {
    // Dividing by 360 halves the angle while converting it to radians: 60 degrees gives tan(30°),
    // about 0.577.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = t.rotation().Inverse() * (world - t.position());
    const Vector2 half = HalfExtents();
    float scale = 1;
    if (!orthographic) {
        // Keeps the sign of the depth, so a point just behind the camera stays mirrored.
        const float depth = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
        scale = 1 / depth;
    }
    // Orthographic with size 5: local y 2.5 gives 0.5 + 0.5 * 2.5 / 5 = 0.75, which is pixel 540
    // of 720.
    return {0.5f + 0.5f * local.x * scale / half.x, 0.5f + 0.5f * local.y * scale / half.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtents();
    const float scale = orthographic ? 1 : viewport.z;
    const Vector3 local{(viewport.x * 2 - 1) * half.x * scale, (viewport.y * 2 - 1) * half.y * scale, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // The perspective direction is not unit length here; Ray's constructor normalizes it.
    const Vector3 direction = orthographic ? transform().forward()
                                           : ViewportToWorldPoint({viewport.x, viewport.y, 1}) - transform().position();
    return {onNear, direction};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / screenSize_.x, screen.y / screenSize_.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * screenSize_.x, viewport.y * screenSize_.y, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine
