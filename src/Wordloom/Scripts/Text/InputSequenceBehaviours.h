#pragma once
// Three small companions of an InputSequence, each subscribed to its sequence when it wakes and removing its
// handlers when it is destroyed (the sequence may live on another object and outlive it).
//
//  InputSequenceAnimation   sets the animation triggers "Succeeded" (an accepted character that does not
//                           complete the text), "Failed" and "Completed".
//  InputSequenceAutoDestroy destroys its own object `_timeToRemain` seconds (game time) after completion.
//  InputSequenceToggle      shows `_targetObject` while the sequence is targeted through Target() and
//                           `_untargetedObject` otherwise; targeting through the sequence manager directly
//                           raises nothing, so it keeps the untargeted look.

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Wordloom {

class InputSequence;

class InputSequenceAnimation final : public Engine::Component {
public:
    // Authored
    Engine::Animator* _animator = nullptr;
    InputSequence* _sequence = nullptr;

    void OnCompleted(InputSequence& sequence);
    void OnInputFailed(InputSequence& sequence);
    void OnInputSucceeded(InputSequence& sequence);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<InputSequence> subscribedTo_;
};

class InputSequenceAutoDestroy final : public Engine::Component {
public:
    // Authored
    InputSequence* _inputSeqeunce = nullptr;
    float _timeToRemain = 1;  // seconds

    void Awake() override;
    void OnDestroy() override;

private:
    void OnCompleted(InputSequence& sequence);
    Engine::Routine DestroyLater(float seconds);
    Engine::Ref<InputSequence> subscribedTo_;
};

class InputSequenceToggle final : public Engine::Component {
public:
    // Authored
    InputSequence* _sequence = nullptr;
    Engine::GameObject* _targetObject = nullptr;
    Engine::GameObject* _untargetedObject = nullptr;

    void ShowAsTargeted(InputSequence& sequence);
    void ShowAsUntargeted(InputSequence& sequence);

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool targeted);
    Engine::Ref<InputSequence> subscribedTo_;
};

}  // namespace Wordloom
