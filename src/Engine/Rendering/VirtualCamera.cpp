#include "Engine/Rendering/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"

namespace Engine {

Vector3 CameraNoise::Offset(double seconds) const {
    if (amplitudeGain == 0) return {};
    // Two sines of unrelated frequencies per axis, so the wobble does not read as a circle.
    const double w = 2 * std::numbers::pi * frequencyGain * seconds;
    const double x = 0.6 * std::sin(w) + 0.4 * std::sin(w * 2.31 + 1.7);
    const double y = 0.6 * std::sin(w * 1.37 + 0.5) + 0.4 * std::sin(w * 2.89 + 2.3);
    // Each axis stays within 1/sqrt(2), so the offset stays within the gain.
    return Vector3{static_cast<float>(x), static_cast<float>(y), 0} * (amplitudeGain * std::numbers::sqrt2_v<float> / 2);
}

CameraNoise* VirtualCamera::noise() const { return gameObject().GetComponent<CameraNoise>(); }

VirtualCamera* VirtualCamera::Active(const Scene& scene) {
    VirtualCamera* best = nullptr;
    scene.ForEach<VirtualCamera>([&](VirtualCamera& v) {
        if (v.Outranks(best)) best = &v;
    });
    return best;
}

void VirtualCameraDriver::LateUpdate() {
    Camera* real = camera ? camera : gameObject().GetComponent<Camera>();
    // As VirtualCamera::Active finds it, from the cameras found when the scene's components last changed.
    if (!camerasFound_ || camerasVersion_ != scene().StructureVersion()) {
        cameras_ = scene().FindAll<VirtualCamera>(true);
        camerasVersion_ = scene().StructureVersion();
        camerasFound_ = true;
    }
    VirtualCamera* active = nullptr;
    for (VirtualCamera* v : cameras_)
        if (!v->IsDestroyed() && v->Outranks(active)) active = v;
    lastActive_ = active;
    if (!real || !active) return;

    Transform& rig = active->transform();
    if (Transform* target = active->follow.Get()) {
        const float t = std::clamp(active->followSharpness, 0.0f, 1.0f);
        rig.SetPosition(Vector3::Lerp(rig.position(), target->position() + active->followOffset, t));
    }
    if (Transform* target = active->lookAt.Get()) rig.LookAt(*target);

    Transform& view = real->transform();
    // A virtual camera on the real camera's own object already is the pose; adding noise there would
    // accumulate frame after frame.
    if (&view != &rig) {
        Vector3 shake;
        if (const CameraNoise* n = active->noise()) shake = rig.rotation() * n->Offset(scene().time().TimeSinceStart());
        view.SetPosition(rig.position() + shake);
        view.SetRotation(rig.rotation());
    }
    real->orthographicSize = active->lens.orthographicSize;
    real->fieldOfView = active->lens.fieldOfView;
    real->nearClipPlane = active->lens.nearClipPlane;
    real->farClipPlane = active->lens.farClipPlane;
}

}  // namespace Engine
