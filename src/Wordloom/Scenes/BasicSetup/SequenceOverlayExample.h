#pragma once
// The overlay's smallest use: target objects scattered in a sphere around the world origin, each with a typing
// label on the screen overlay. Typing a label to the end destroys its object, and every completed sequence
// (anywhere) brings one new object with a label, so the count stays constant while the player types.
//
// Each label is registered with the sequence manager as soon as it is created (creating a label does not
// register it). The handlers it adds (on its labels and on the manager's completion event) are removed when it
// is destroyed.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Wordloom {
class InputSequence;
class SequenceOverlay;
class TextCollection;
}  // namespace Wordloom

namespace Wordloom::BasicSetup {

class SequenceOverlayExample final : public Engine::Component {
public:
    // Authored
    float _spawnRadius = 5;   // world units around the origin
    float _objectCount = 10;  // objects are created while their number is below it (2.5 makes three)
    Wordloom::SequenceOverlay* _sequenceOverlay = nullptr;
    const Wordloom::TextCollection* _texts = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    // One new target object with its label.
    void SpawnTarget();
    void HandleSequenceCompleted();
    // Uniform in the ball of radius _spawnRadius (drawn from the scene's random generator).
    [[nodiscard]] Engine::Vector3 RandomPointInSphere();

    std::vector<Engine::Ref<Wordloom::InputSequence>> labels_;  // every label given a handler, for OnDestroy
    bool subscribed_ = false;
};

}  // namespace Wordloom::BasicSetup
