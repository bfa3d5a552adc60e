/*
 * Runs the bounce of a thrown item as a routine. DoThrowModel stores the target before starting
 * DoThrowCor, which reads it, starts the tweens, raises the signal without waiting for them and
 * finally destroys the object.
 */
#include "Scripts/Models/ThrowModel.h"

#include "Engine/GameObject.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"

namespace Assets::Scripts::Models {

void ThrowModel::DoThrowModel(Engine::Transform& hand, Engine::Transform& pursuer) {
    _throwTransformModel = &hand;
    _enemyTransformPos = &pursuer;
    StartRoutine(DoThrowCor());
}

Engine::Routine ThrowModel::DoThrowCor() {
    Engine::TweenRunner& tweens = scene().tweens();
    Engine::TweenSequence bounce = tweens.NewSequence();
    bounce.Then(tweens.JumpTo(transform(), _enemyTransformPos->position(), 2, 1, 1.0f))
        .With(tweens.RotateTo(transform(), {-90, -160, 45}, 1.0f));
    AttackDoneAction.Raise(*this);
    // Matches the 1.0 duration of both tweens; if they are made longer, this wait has to grow too.
    co_await Engine::Seconds(1.0);
    scene().Destroy(gameObject());
}

}  // namespace Assets::Scripts::Models
