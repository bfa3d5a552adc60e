#pragma once
// The finish place of a typing mode, with the point at which each runner is shown once it has finished.

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/Component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

// One runner's row: where it is shown after finishing. Keyed by the runner's object.
class PortalBucket : public Corvel::LibS::ParametersBucket<Engine::GameObject*> {
public:
    // Authored
    Engine::Transform* Portal = nullptr;
};

class PortalLibrary : public Corvel::LibS::LinkedLibrary<Engine::GameObject*, PortalBucket> {
public:
    // The portal of `runner`'s row; nullptr when the runner has no row (a fault of the authored scene, which
    // the boot check refuses).
    [[nodiscard]] Engine::Transform* PortalOf(const Engine::GameObject* runner) const {
        const PortalBucket* row = Item(const_cast<Engine::GameObject*>(runner));
        return row ? row->Portal : nullptr;
    }
};

class EndLevelController : public Engine::Component {
public:
    // Authored
    Engine::GameObject* _finishPlace = nullptr;          // shown and hidden with the round
    Engine::Transform* _placePointTransform = nullptr;   // the anchor concrete finishes place themselves from
    PortalLibrary Portals;

    // Shows or hides the finish place. Note: this hides Component::SetEnabled on purpose, the name being the
    // mode's contract; switch the component itself through a Component reference.
    virtual void SetEnabled(bool isEnable);
};

}  // namespace Assets::Scripts::Controllers
