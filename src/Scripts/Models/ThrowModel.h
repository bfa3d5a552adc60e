#pragma once
// A thrown item of the type-and-throw mode (on each item template). Once the hero's throw has carried it to
// the pursuer, DoThrowModel makes it bounce off: it hops onto the pursuer while tumbling, reports the hit
// at once through AttackDoneAction, and is destroyed 1 s later.

#include "Engine/Component.h"
#include "Engine/Signal.h"

namespace Engine {
class Transform;
}

namespace Assets::Scripts::Models {

class ThrowModel : public Engine::Component {
public:
    // Authored
    float _timeToHold = 0.8f;  // no operation reads it

    // Raised with the item when it hits the pursuer.
    Engine::Signal<ThrowModel&> AttackDoneAction;

    void DoThrowModel(Engine::Transform& hand, Engine::Transform& pursuer);

    [[nodiscard]] Engine::Transform* EnemyTransform() const { return _enemyTransformPos; }

private:
    Engine::Routine DoThrowCor();

    Engine::Transform* _enemyTransformPos = nullptr;
    Engine::Transform* _throwTransformModel = nullptr;
};

}  // namespace Assets::Scripts::Models
