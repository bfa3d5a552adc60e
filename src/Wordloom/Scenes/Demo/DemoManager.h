#pragma once
// The interactive demo of the screen overlay: coloured anchors float in a cube around the world origin, each
// with a typing label that follows it on the screen. Typing a label to the end removes its anchor and, while
// respawning is on, adds a new one; accepted and rejected characters play sounds.
//
// Every label is registered with the sequence manager as soon as it is created. The handlers it adds (on its
// labels and on the manager's events) are removed when it is destroyed.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
class OverlaySettings;
class SequenceOverlay;
class TextCollection;
}  // namespace Wordloom

namespace Wordloom::Demo {

class DemoAnchor;

class DemoManager final : public Engine::Component {
public:
    // Authored
    int _initualSequenceCount = 10;  // anchors created when it wakes
    Engine::Prefab<DemoAnchor> _anchorObject;
    Wordloom::SequenceOverlay* _sequenceOverlay = nullptr;
    Wordloom::OverlaySettings* _overlaySettings = nullptr;
    const Wordloom::TextCollection* _texts = nullptr;
    float _positionRange = 10;  // half the edge of the cube of anchor positions, world units
    Engine::Transform* _anchorParent = nullptr;
    const Engine::AudioClip* _inputFailedClip = nullptr;
    const Engine::AudioClip* _inputSucceededClip = nullptr;

    [[nodiscard]] Wordloom::SequenceOverlay* SequenceOverlay() const { return _sequenceOverlay; }
    [[nodiscard]] Wordloom::OverlaySettings* SequenceSettings() const { return _overlaySettings; }
    [[nodiscard]] bool Respawn() const { return _respawn; }
    void SetRespawn(bool respawn) { _respawn = respawn; }

    // Adds one anchor at a random place in the cube, with a registered label: completing the label destroys the
    // anchor (and adds a new one while respawning is on), removing it destroys the anchor.
    void AddSequenceObject();

    void Awake() override;
    void OnDestroy() override;

private:
    // Adds the initial anchors again; nothing calls it.
    void SpawnInitialSequences();
    void HandleInputAccepted();
    void HandleInputRejected();

    Engine::AudioSource* _audioSource = nullptr;
    bool _respawn = true;  // not stored in the scene
    bool subscribed_ = false;
    std::vector<Engine::Ref<Wordloom::InputSequence>> labels_;  // every label given handlers, for OnDestroy
};

}  // namespace Wordloom::Demo
