/*
 * Moves, aims, zooms and shakes the round's cameras and turns the sun. The services with a library
 * look up their entry by the announced event and ignore an event that has none. Follow and zoom
 * then work frame by frame, the shake runs as a timed routine, and aim and light change at once.
 */
#include "Scripts/Helpers/CameraServices/CameraServices.h"

#include <algorithm>

#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Assets::Scripts::Helpers {

void CameraFollow::LateUpdate() {
    if (!_targetTransform) return;
    const Engine::Vector3 target = _targetTransform->position();
    // The offset is subtracted in x and z, but its y is the camera's own height: target (10, 2, 5)
    // with offset (0, 8, 6) gives (10, 8, -1).
    const Engine::Vector3 wanted{target.x - _cameraOffset.x, _cameraOffset.y, target.z - _cameraOffset.z};
    const Engine::Vector3 from = transform().position();
    const float t = std::clamp(_smoothSpeed, 0.0f, 1.0f);
    transform().SetPosition(from + (wanted - from) * t);
}

void CameraAimSelector::RequireUpdate(const Packer& args) {
    const CameraAimBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry || !_camera) return;
    _camera->follow = entry->Aim;
    _camera->lookAt = entry->Aim;
}

void CameraOrthographicScaler::RequireUpdate(const Packer& args) {
    const OrthographicScaleBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    _resize = true;
    _scale = entry->NewOrtScale;
}

// Eases toward one unit beyond the target so that the approach does not crawl, and stops once there.
void CameraOrthographicScaler::Update() {
    if (!_resize || !_camera) return;
    float& size = _camera->lens.orthographicSize;
    // From size 5 toward scale 8, a frame of 0.02 s adds (9 - 5) * 0.02 = 0.08.
    size += (_scale + 1 - size) * std::clamp(scene().time().DeltaTime(), 0.0f, 1.0f);
    if (size >= _scale) _resize = false;
}

void CameraShaker::RequireUpdate(const Packer& args) {
    const CameraShakeBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    Engine::CameraNoise* noise = entry->Camera ? entry->Camera->noise() : nullptr;
    StartRoutine(Shake(noise));
}

Engine::Routine CameraShaker::Shake(Engine::Ref<Engine::CameraNoise> noise) {
    if (!noise) co_return;
    noise->amplitudeGain = _insentity;
    co_await Engine::Seconds(_duration);
    // The noise may have been destroyed during the wait, so the reference is tested again.
    if (noise) noise->amplitudeGain = 0;
}

void LightPointer::RequireUpdate(const Packer& args) {
    if (!_light) return;
    if (args.Event == Enum::LevelManagerEvents::OnSetupStateLoaded) {
        _tempRotation = _light->eulerAngles();
        _light->SetEulerAngles(_eulerRotation);
    } else if (args.Event == Enum::LevelManagerEvents::OnCloseStateLoaded && _tempRotation) {
        _light->SetEulerAngles(*_tempRotation);
        _tempRotation.reset();
    }
}

}  // namespace Assets::Scripts::Helpers
