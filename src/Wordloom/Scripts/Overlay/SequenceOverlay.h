#pragma once
// The typing use of the overlay: one typing label (a SequenceOverlayEntity with its InputSequence) per world
// target, created from a template, and a drawing order that puts the targeted label on top and nearer labels
// above farther ones.
//
// A created label is not registered with the sequence manager: the caller registers it when it is to be
// typed. Completing it unregisters it and drops it from the overlay's list (the object stays); Remove()
// drops it and destroys its object.

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Ref.h"
#include "Wordloom/Scripts/Overlay/OverlayManager.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Wordloom {

class InputSequence;

// A label of the typing overlay: its object also carries the InputSequence it shows.
class SequenceOverlayEntity final : public OverlayEntity {
public:
    [[nodiscard]] InputSequence* Sequence() const { return _sequence; }
    void Awake() override;

private:
    InputSequence* _sequence = nullptr;
};

class SequenceOverlay final : public OverlayManager {
public:
    // The label template: builds a label object under `parent` and returns its entity. It runs inside the
    // scene's Instantiate, so the label wakes (and joins this overlay) as soon as it returns.
    using Prefab = std::function<SequenceOverlayEntity&(Engine::Scene&, Engine::Transform& parent)>;

    // Authored
    Prefab _sequenceEntityPrefab;

    [[nodiscard]] const Prefab& SequenceEntityPrefab() const { return _sequenceEntityPrefab; }
    void SequenceEntityPrefab(Prefab prefab) { _sequenceEntityPrefab = std::move(prefab); }
    [[nodiscard]] std::vector<SequenceOverlayEntity*> SpawnedSequences() const;

    // Creates a typing label following `worldTarget` and showing `text`; nullptr without a template (or when
    // the template's object carries no sequence).
    InputSequence* CreateSequence(std::u16string_view text, Engine::Transform* worldTarget);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateDrawOrder();
    void Forget(InputSequence& sequence);

    std::vector<Engine::Ref<SequenceOverlayEntity>> _spawnedSequences;
    std::vector<Engine::Ref<InputSequence>> subscribed_;  // every sequence given handlers, for OnDestroy
};

}  // namespace Wordloom
