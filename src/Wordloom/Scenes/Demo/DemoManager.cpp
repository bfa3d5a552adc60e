/*
 * Spawns anchors with typing labels and ties their lifetimes together. AddSequenceObject places an
 * anchor, obtains and registers a label for it, and hooks the label twice: completion destroys the
 * anchor and may call AddSequenceObject again, while removal just destroys the anchor. Awake
 * spawns the first batch before it subscribes to the accepted and rejected input events, which
 * only play clips. Hooked labels are kept in labels_ so that OnDestroy can detach the handlers,
 * which capture `this`.
 */
#include "Wordloom/Scenes/Demo/DemoManager.h"

#include <algorithm>

#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/Demo/DemoAnchor.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace Wordloom::Demo {
namespace {
// The handlers are added with its address, not its value; one tag serves both because they sit on
// separate events of the label.
constexpr char kTag = 0;  // the operation of the handlers on the labels
}  // namespace

void DemoManager::Awake() {
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
    SpawnInitialSequences();
    InputSequenceManager::OnInputRejected().Add<&DemoManager::HandleInputRejected>(this);
    InputSequenceManager::OnInputAccepted().Add<&DemoManager::HandleInputAccepted>(this);
    subscribed_ = true;
}

void DemoManager::OnDestroy() {
    if (subscribed_) {
        InputSequenceManager::OnInputRejected().RemoveAll(this);
        InputSequenceManager::OnInputAccepted().RemoveAll(this);
    }
    for (const auto& ref : labels_) {
        if (InputSequence* label = ref.GetUnlessFreed()) {
            label->OnCompletedAction.RemoveAll(this);
            label->OnRemovalAction.RemoveAll(this);
        }
    }
    labels_.clear();
}

void DemoManager::SpawnInitialSequences() {
    for (int i = 0; i < _initualSequenceCount; ++i) AddSequenceObject();
}

void DemoManager::AddSequenceObject() {
    // Checked before anything is created, so a missing reference leaves no anchor without a label
    // behind.
    if (!_anchorObject || !_sequenceOverlay || !_texts) {
        Engine::Log::Warning("DemoManager on \"" + gameObject().name + "\" lacks its anchor template, overlay or texts");
        return;
    }
    Engine::Random& random = scene().random();
    // Separate statements fix the order of the draws as x, y, z, so that a given seed yields the
    // same places; function arguments could be evaluated in any order.
    const float x = random.Range(-_positionRange, _positionRange);
    const float y = random.Range(-_positionRange, _positionRange);
    const float z = random.Range(-_positionRange, _positionRange);
    DemoAnchor& anchor = _anchorObject.Instantiate(scene(), _anchorParent, {x, y, z});

    const auto text = _texts->FindUniquelyTargetableText();
    if (!text) {
        Engine::Log::Warning("DemoManager on \"" + gameObject().name + "\": the text collection is empty");
        return;
    }
    InputSequence* label = _sequenceOverlay->CreateSequence(*text, &anchor.transform());
    if (!label) return;
    InputSequenceManager::RegisterSequence(*label);

    // Both handlers reach the anchor through this Ref, so one that runs when the anchor is already
    // gone finds null and skips the destruction.
    const Engine::Ref<Engine::GameObject> anchorRef(&anchor.gameObject());
    label->OnCompletedAction.Add(this, &kTag, [this, anchorRef](InputSequence&) {
        if (Engine::GameObject* object = anchorRef.Get()) scene().Destroy(*object);
        // The flag is read at completion, not when the label is made, so switching respawning also
        // affects labels already on the screen.
        if (_respawn) AddSequenceObject();
    });
    // Removal adds no replacement, even while respawning is on; otherwise clearing the labels
    // would fill the demo again.
    label->OnRemovalAction.Add(this, &kTag, [this, anchorRef](InputSequence&) {
        if (Engine::GameObject* object = anchorRef.Get()) scene().Destroy(*object);
    });
    // Forget labels that are gone, so that a long session does not collect dead handles.
    std::erase_if(labels_, [](const Engine::Ref<InputSequence>& ref) { return !ref.GetUnlessFreed(); });
    labels_.emplace_back(label);
}

void DemoManager::HandleInputAccepted() {
    if (_audioSource) _audioSource->PlayOneShot(_inputSucceededClip);
}

void DemoManager::HandleInputRejected() {
    if (_audioSource) _audioSource->PlayOneShot(_inputFailedClip);
}

}  // namespace Wordloom::Demo
