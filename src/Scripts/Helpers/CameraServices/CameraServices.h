#pragma once
// The camera of a round: a plain follow, and services that on the states' announcements aim the virtual
// camera, zoom its orthographic lens, shake it, switch the main camera's projection and turn the sun.

#include <optional>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/CameraProjectionSwitcher.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Engine {
class VirtualCamera;
class CameraNoise;
}  // namespace Engine

namespace Assets::Scripts::Helpers {

// Keeps the camera at a fixed offset behind and beside its target, at the offset's height whatever the
// target's; eases there by a share of the way per frame.
class CameraFollow : public Engine::Component {
public:
    // Authored
    Engine::Vector3 _cameraOffset;
    float _smoothSpeed = 1;
    Engine::Transform* _targetTransform = nullptr;

    void LateUpdate() override;
};

class CameraAimBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEvents> {
public:
    // Authored
    Engine::Transform* Aim = nullptr;  // the new follow and look-at target
};
class CameraAimLibrary : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEvents, CameraAimBucket> {};

class CameraAimSelector
    : public Corvel::Services::EventableService<Enum::LevelManagerEvents, CameraAimBucket, CameraAimLibrary> {
public:
    // Authored
    Engine::VirtualCamera* _camera = nullptr;

    void RequireUpdate(const Packer& args) override;
};

class OrthographicScaleBucket : public Corvel::LibS::ParametersBucket<Enum::LevelManagerEvents> {
public:
    // Authored
    float NewOrtScale = 1.0f;
};
class OrthographicScaleLibrary
    : public Corvel::LibS::LinkedLibrary<Enum::LevelManagerEvents, OrthographicScaleBucket> {};

class CameraOrthographicScaler
    : public Corvel::Services::EventableService<Enum::LevelManagerEvents, OrthographicScaleBucket, OrthographicScaleLibrary> {
public:
    // Authored
    Engine::VirtualCamera* _camera = nullptr;

    void RequireUpdate(const Packer& args) override;
    void Update() override;
    [[nodiscard]] bool IsResizing() const { return _resize; }

private:
    bool _resize = false;
    float _scale = 0;
};

class CameraShakeBucket : public Corvel::LibS::ParametersBucket<Enum::MechanicsEvents> {
public:
    // Authored
    Engine::VirtualCamera* Camera = nullptr;
};
class CameraShakeLibrary : public Corvel::LibS::LinkedLibrary<Enum::MechanicsEvents, CameraShakeBucket> {};

class CameraShaker : public Corvel::Services::EventableService<Enum::MechanicsEvents, CameraShakeBucket, CameraShakeLibrary> {
public:
    // Authored
    float _duration = 0.2f;   // seconds of game time
    float _insentity = 1;     // the noise gain while shaking

    void RequireUpdate(const Packer& args) override;

private:
    Engine::Routine Shake(Engine::Ref<Engine::CameraNoise> noise);
};

class ProjectionSwitcher : public Corvel::Services::CameraProjectionSwitcher<Enum::LevelManagerEvents> {};

// Turns the sun for the rounds and back when a round closes.
class LightPointer : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents> {
public:
    // Authored
    Engine::Vector3 _eulerRotation{50, -45, 0};
    Engine::Transform* _light = nullptr;

    void RequireUpdate(const Packer& args) override;

private:
    // The rotation to restore; only a setup saves one, so a close without a setup leaves the light alone.
    std::optional<Engine::Vector3> _tempRotation;
};

}  // namespace Assets::Scripts::Helpers
