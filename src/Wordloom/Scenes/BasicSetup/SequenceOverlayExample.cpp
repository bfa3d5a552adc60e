/*
 * Keeps a population of labelled targets going. Start spawns the first batch and then subscribes
 * to the manager's completion event. From then on a completed label's own handler destroys its
 * target, while the event's handler spawns a successor. SpawnTarget remembers each label it hooks,
 * because those handlers capture `this` and OnDestroy has to take them off again.
 */
#include "Wordloom/Scenes/BasicSetup/SequenceOverlayExample.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace Wordloom::BasicSetup {
namespace {
constexpr char kTag = 0;  // the operation of the handlers on the labels
}  // namespace

void SequenceOverlayExample::Start() {
    for (int created = 0; static_cast<float>(created) < _objectCount; ++created) SpawnTarget();
    InputSequenceManager::OnSequenceCompleted().Add<&SequenceOverlayExample::HandleSequenceCompleted>(this);
    subscribed_ = true;
}

void SequenceOverlayExample::OnDestroy() {
    // The flag is still false if Start never ran, and then there is no subscription to take off.
    if (subscribed_) InputSequenceManager::OnSequenceCompleted().RemoveAll(this);
    for (const auto& ref : labels_)
        if (InputSequence* label = ref.GetUnlessFreed()) label->OnCompletedAction.RemoveAll(this);
    labels_.clear();
}

void SequenceOverlayExample::SpawnTarget() {
    Engine::GameObject& target = scene().CreateObject("Target Object", &transform());
    // The target is a child of this object, but the point is used as a world position, so the ball
    // stays around the world origin wherever this object stands.
    target.transform().SetPosition(RandomPointInSphere());

    if (!_sequenceOverlay || !_texts) {
        Engine::Log::Warning("SequenceOverlayExample on \"" + gameObject().name + "\" lacks its overlay or its texts");
        return;
    }
    const auto text = _texts->FindUniquelyTargetableText();
    if (!text) {
        Engine::Log::Warning("SequenceOverlayExample on \"" + gameObject().name + "\": the text collection is empty");
        return;
    }
    InputSequence* label = _sequenceOverlay->CreateSequence(*text, &target.transform());
    if (!label) return;
    InputSequenceManager::RegisterSequence(*label);
    // The handler holds a Ref and checks it, since the target may be gone before its label is
    // completed.
    const Engine::Ref<Engine::GameObject> targetRef(&target);
    label->OnCompletedAction.Add(this, &kTag, [this, targetRef](InputSequence&) {
        if (Engine::GameObject* object = targetRef.Get()) scene().Destroy(*object);
    });
    // Forget labels that are gone, so that a long session does not collect dead handles.
    std::erase_if(labels_, [](const Engine::Ref<InputSequence>& ref) { return !ref.GetUnlessFreed(); });
    labels_.emplace_back(label);
}

void SequenceOverlayExample::HandleSequenceCompleted() { SpawnTarget(); }

Engine::Vector3 SequenceOverlayExample::RandomPointInSphere() {
    Engine::Random& random = scene().random();
    // Rejection keeps the points uniform in the ball; fewer than two draws are needed on average.
    for (;;) {
        const Engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        // The test runs on the unit ball and the radius is applied afterwards: (0.8, 0.8, 0.8) has
        // squared length 1.92 and is rejected whatever the radius.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p * _spawnRadius;
    }
}

}  // namespace Wordloom::BasicSetup
