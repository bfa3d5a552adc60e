/*
 * Creates labels for typed sequences, follows each sequence through its callbacks and sorts the
 * labels for drawing after they have moved. Completion unregisters a sequence and drops its label
 * from the spawned list, while removal also destroys the object. A second list remembers every
 * sequence that was given handlers, so they can be detached when the overlay is destroyed.
 */
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Text/Utf.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace Wordloom {

namespace {
// Its address serves as the identifier; the value is not used.
constexpr char kTag = 0;  // the operation of the overlay's handlers on its labels' sequences
}  // namespace

void SequenceOverlayEntity::Awake() { _sequence = gameObject().GetComponent<InputSequence>(); }

std::vector<SequenceOverlayEntity*> SequenceOverlay::SpawnedSequences() const {
    std::vector<SequenceOverlayEntity*> out;
    for (const auto& ref : _spawnedSequences)
        if (auto* e = ref.Get()) out.push_back(e);
    return out;
}

InputSequence* SequenceOverlay::CreateSequence(std::u16string_view text, Engine::Transform* worldTarget) {
    if (!_sequenceEntityPrefab) return nullptr;
    SequenceOverlayEntity* entity = nullptr;
    // The callback fills in entity, which is read straight after the call.
    scene().Instantiate([&](Engine::Scene& s) -> Engine::GameObject& {
        entity = &_sequenceEntityPrefab(s, transform());
        return entity->gameObject();
    });
    InputSequence* sequence = entity->Sequence();
    if (!sequence) return nullptr;
    _spawnedSequences.emplace_back(entity);
    // Kept apart from the spawned list because a completed sequence leaves that one with its
    // handlers still attached.
    subscribed_.emplace_back(sequence);

    Engine::GameObject* object = &entity->gameObject();
    // Added before the text is assigned below, so an update raised by that assignment names the
    // object too.
    sequence->OnTextUpdatedAction.Add(this, &kTag, [object](InputSequence& s) {
        object->name = "Sequence: " + Engine::Text::ToUtf8(s.TextToInput());
    });
    entity->Target(worldTarget);
    // Needs the target set just before; otherwise the label would stay at its spawn position.
    entity->MoveToTargetPosition();
    sequence->TextToInput(text);
    // The object survives completion; it only stops being counted and sorted as spawned.
    sequence->OnCompletedAction.Add(this, &kTag, [this](InputSequence& s) {
        InputSequenceManager::UnregisterSequence(s);
        Forget(s);
    });
    sequence->OnRemovalAction.Add(this, &kTag, [this](InputSequence& s) {
        Forget(s);
        scene().Destroy(s.gameObject());
    });
    return sequence;
}

void SequenceOverlay::Forget(InputSequence& sequence) {
    std::erase_if(_spawnedSequences, [&](const Engine::Ref<SequenceOverlayEntity>& ref) {
        auto* e = ref.GetUnlessFreed();
        // Entries whose label has been freed are swept out along with the match.
        return !e || e->Sequence() == &sequence;
    });
}

void SequenceOverlay::LateUpdate() {
    // Movement comes first; the overridden base step would otherwise not run.
    UpdateOverlaySystem();
    UpdateDrawOrder();
}

void SequenceOverlay::UpdateDrawOrder() {
    struct Keyed {
        SequenceOverlayEntity* entity;
        int minusTargeted;
        float distance;
    };
    std::vector<Keyed> order;
    for (auto* entity : SpawnedSequences()) {
        const bool targeted = entity->Sequence() && entity->Sequence()->IsTargeted();
        order.push_back({entity, targeted ? -1 : 0, entity->TargetDistanceFromCamera()});
    }
    // Descending by (minus targeted, distance): untargeted first, farther first; the targeted label last.
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
        if (a.minusTargeted != b.minusTargeted) return a.minusTargeted > b.minusTargeted;
        return a.distance > b.distance;
    });
    for (std::size_t i = 0; i < order.size(); ++i) order[i].entity->transform().SetSiblingIndex(static_cast<int>(i));
}

void SequenceOverlay::OnDestroy() {
    // The handlers capture this overlay, so they must not remain on sequences that outlive it.
    for (const auto& ref : subscribed_) {
        InputSequence* sequence = ref.GetUnlessFreed();
        if (!sequence) continue;
        sequence->OnTextUpdatedAction.RemoveAll(this);
        sequence->OnCompletedAction.RemoveAll(this);
        sequence->OnRemovalAction.RemoveAll(this);
    }
}

}  // namespace Wordloom
