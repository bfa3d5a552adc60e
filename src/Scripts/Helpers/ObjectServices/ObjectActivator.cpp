/*
 * Applies the entry of an announced event: sets each listed object's active state and starts a
 * timed routine for those that go off again later.
 */
#include "Scripts/Helpers/ObjectServices/ObjectActivator.h"

namespace Assets::Scripts::Helpers::ObjectServices {

void ObjectActivator::RequireUpdate(const Packer& args) {
    const ObjectActivatorBucket* entry = _serviceLibrary.Item(args.Event);
    if (!entry) return;
    // Timers of the previous entry must go first, or one could switch off an object that this
    // entry has just switched on.
    for (const Engine::RoutineHandle& handle : _waiting) StopRoutine(handle);
    _waiting.clear();
    // A copy: switching an object on wakes its components, which may reach back into this service.
    const std::vector<ObjectActivationPair> pairs = entry->Pairs;
    for (const ObjectActivationPair& pair : pairs) {
        Engine::GameObject* object = pair.Object.Get();
        if (!object) continue;
        object->SetActive(pair.Activate);
        if (pair.DelayedDeactivationRequired) _waiting.push_back(StartRoutine(DelayedDeactivation(pair.Object, pair.DelayTime)));
    }
}

Engine::Routine ObjectActivator::DelayedDeactivation(Engine::Ref<Engine::GameObject> object, float delay) {
    co_await Engine::Seconds(delay);
    // Resolved only after the wait, since the object may have been destroyed meanwhile.
    if (Engine::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace Assets::Scripts::Helpers::ObjectServices
