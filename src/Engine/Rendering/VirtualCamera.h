#pragma once
// The camera rig: virtual cameras say where the real camera should be and what it sees; a driver on the
// real camera moves it to the active one once per frame.
//
//   auto& vcam = rigObject.AddComponent<Engine::VirtualCamera>();
//   vcam.follow = &hero.transform();          // weak: reads as missing once the hero is destroyed
//   vcam.followOffset = {0, 3, -8};
//   cameraObject.AddComponent<Engine::VirtualCameraDriver>();   // next to the Camera
//
// Each frame, in the AfterFrame phase (the driver's LateUpdate), the driver takes the active virtual camera
// (the live one with the highest priority; the first created among equals) and
//  1. moves the virtual camera's object toward follow's position + followOffset by followSharpness of the
//     remaining way (1 jumps there, 0 stays; per frame, not scaled by time), when follow is set;
//  2. turns it to look at lookAt's position, when lookAt is set;
//  3. puts the real camera at the virtual camera's pose plus the noise offset (CameraNoise on the virtual
//     camera's object), and copies the lens (orthographic size, field of view, clip planes) to it.
// The projection (perspective or orthographic) stays the real camera's own. With no live virtual camera the
// real camera is left where it is. Targets moved in Update or by tweens are seen in the same frame; targets
// moved in a LateUpdate of a component created after the driver are seen the next frame.

#include <cstdint>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {

class Camera;

struct CameraLens {
    float orthographicSize = 5;   // half the visible height, world units
    float fieldOfView = 60;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

// Shakes the real camera while its virtual camera is active: a smooth, deterministic wobble (no random
// draws) in the virtual camera's screen plane, amplitudeGain world units at most. Gain 0 is still.
class CameraNoise final : public Component {
public:
    // Authored
    float amplitudeGain = 0;
    float frequencyGain = 1;   // wobbles per second

    // The offset at `seconds` of scaled scene time, in the virtual camera's local axes (x right, y up).
    [[nodiscard]] Vector3 Offset(double seconds) const;
};

class VirtualCamera final : public Component {
public:
    // Authored
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    CameraLens lens;
    Vector3 followOffset{0, 0, -10};   // world units from the follow target
    float followSharpness = 1;         // share of the remaining way per frame, clamped to [0, 1]
    int priority = 10;

    // The noise component on this object, or nullptr.
    [[nodiscard]] CameraNoise* noise() const;

    // The live virtual camera with the highest priority (the first created among equals), or nullptr.
    [[nodiscard]] static VirtualCamera* Active(const Scene& scene);
    // Whether this camera takes over from `best` (nullptr: none yet) as the active one.
    [[nodiscard]] bool Outranks(const VirtualCamera* best) const { return IsLive() && (!best || priority > best->priority); }
};

class VirtualCameraDriver final : public Component {
public:
    // Authored
    Camera* camera = nullptr;   // the real camera; nullptr: the Camera on this object

    // The virtual camera the last frame followed (nullptr when none).
    [[nodiscard]] VirtualCamera* lastActive() const { return lastActive_.Get(); }

    void LateUpdate() override;

private:
    Ref<VirtualCamera> lastActive_;
    // The scene's virtual cameras, looked up again only when its components changed (every frame asks).
    std::vector<VirtualCamera*> cameras_;
    std::uint64_t camerasVersion_ = 0;
    bool camerasFound_ = false;
};

}  // namespace Engine
