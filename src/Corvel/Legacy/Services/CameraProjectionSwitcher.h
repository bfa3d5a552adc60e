#pragma once
// Turns the main camera between perspective and orthographic a set delay after its events. The switch is
// a sequence of the tween runner, so it still happens when the switcher is disabled or gone meanwhile;
// nothing cancels an earlier one: two close events switch in the order their delays end.

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/EventableService.h"
#include "Engine/Ref.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Tween/TweenRunner.h"

namespace Corvel::Services {

template <class TEvent>
class CameraProjectionBucket : public LibS::ParametersBucket<TEvent> {
public:
    // Authored
    bool Orthographic = false;  // the projection to switch to; false: perspective
    float Delay = 0;            // seconds between the event and the switch
};

template <class TEvent>
class CameraProjectionLibrary : public LibS::LinkedLibrary<TEvent, CameraProjectionBucket<TEvent>> {};

template <class TEvent, class TSender = Engine::Component*>
class CameraProjectionSwitcher
    : public EventableService<TEvent, CameraProjectionBucket<TEvent>, CameraProjectionLibrary<TEvent>, TSender> {
public:
    using Packer = typename EventableService<TEvent, CameraProjectionBucket<TEvent>, CameraProjectionLibrary<TEvent>,
                                             TSender>::Packer;

    void Start() override { _camera = Engine::Camera::Main(this->scene()); }

    void RequireUpdate(const Packer& args) override {
        const CameraProjectionBucket<TEvent>* entry = this->_serviceLibrary.Item(args.Event);
        if (!entry) return;
        // The callback holds the camera weakly and nothing of the switcher.
        const Engine::Ref<Engine::Camera> camera = _camera;
        const bool orthographic = entry->Orthographic;
        this->scene().tweens().NewSequence().Wait(entry->Delay).ThenCall([camera, orthographic] {
            if (Engine::Camera* c = camera.Get()) c->orthographic = orthographic;
        });
    }

    [[nodiscard]] Engine::Camera* Camera() const { return _camera.Get(); }

private:
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Corvel::Services
