#pragma once
// Object pools: scene objects that wait as children of a holder and are handed out and taken back instead of
// being created and destroyed.
//
// A pool is the answering side of a request (PoolAdapter.h is the asking side): its RequireUpdate is
// subscribed, while the pool is enabled, to every requester in its _invokers, and returns the handed-out
// object or nullptr. The requester gets the answer of the last subscribed pool.
//
//   Pool<TEvent, TObject>          draws free objects from the holder's children
//   SeparatedPool<...>             adds a keyed table of preferred objects (its own, then extras, then any)
//
// TObject is the pooled component type (a hero's Engine::Transform); the pool answers with a TObject*. Pooled
// objects are held through weak handles: one destroyed while pooled or handed out is simply no longer there
// (never touched, never handed out). The base only reads _inUse; the subclass's RequireUpdate marks what it
// hands out and unmarks what it takes back.

#include <algorithm>
#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Corvel::Services {

template <class TEvent, class TObject>
class Pool : public DI::CallbackDependencyInjection<TEvent, Engine::Component*, TObject*> {
public:
    // Authored
    Engine::Transform* _pool = nullptr;  // the holder; its direct children are the pooled objects

    // Handed out and not yet taken back (destroyed ones read as false).
    [[nodiscard]] bool IsInUse(const TObject* object) const {
        return object && std::any_of(_inUse.begin(), _inUse.end(), [object](const Engine::Ref<TObject>& r) { return r.Get() == object; });
    }
    [[nodiscard]] const std::vector<Engine::Ref<TObject>>& InUse() const { return _inUse; }

protected:
    // A free object drawn uniformly from the holder's children that carry a TObject (rebuilt at each call),
    // or nullptr. Does not mark it in use.
    virtual TObject* TryGetRandomObject() {
        if (!_pool) return nullptr;
        std::vector<TObject*> candidates;
        for (Engine::Transform* child : _pool->children()) {
            if (!child || child->IsDestroyed()) continue;
            if (auto* object = child->gameObject().template GetComponent<TObject>(); object && !object->IsDestroyed())
                candidates.push_back(object);
        }
        Engine::Random& random = this->scene().random();
        while (!candidates.empty()) {
            const int index = random.Range(0, static_cast<int>(candidates.size()));
            TObject* candidate = candidates[static_cast<std::size_t>(index)];
            if (!IsInUse(candidate)) return candidate;
            candidates.erase(candidates.begin() + index);
        }
        return nullptr;
    }

    // An object that is missing (never set, or destroyed) or handed out cannot be handed out.
    [[nodiscard]] bool IsFree(const Engine::Ref<TObject>& object) const {
        return object.Get() != nullptr && !IsInUse(object.Get());
    }

    std::vector<Engine::Ref<TObject>> _inUse;
};

// One key's entry: its own object (normally a child of the holder) and substitutes in order of preference.
template <class TKey, class TObject>
class PoolBucket : public LibS::ParametersBucket<TKey> {
public:
    // Authored
    Engine::Ref<TObject> PoolObject;
    std::vector<Engine::Ref<TObject>> ExtraObjects;
};

template <class TKey, class TBucket, class TObject>
class PoolLibrary : public LibS::LinkedLibrary<TKey, TBucket> {};

template <class TKey, class TBucket, class TLibrary, class TEvent, class TObject>
class SeparatedPool : public Pool<TEvent, TObject>, public Interfaces::IServable<TKey, TBucket, TLibrary> {
public:
    // Authored
    TLibrary _poolLibrary;

    [[nodiscard]] TLibrary* ServiceLibrary() const override { return const_cast<TLibrary*>(&_poolLibrary); }
    void SetServiceLibrary(TLibrary* library) override {
        if (library) _poolLibrary = *library;
    }

    // The preferred free object for `type`: its own object, else the first free extra, else any free object of
    // the holder (possibly another key's). A key without an entry yields nullptr. Does not mark it in use.
    TObject* TryGetObject(TKey type) {
        const TBucket* bucket = _poolLibrary.Item(type);
        if (!bucket) return nullptr;
        if (this->IsFree(bucket->PoolObject)) return bucket->PoolObject.Get();
        for (const Engine::Ref<TObject>& extra : bucket->ExtraObjects)
            if (this->IsFree(extra)) return extra.Get();
        return this->TryGetRandomObject();
    }
};

}  // namespace Corvel::Services
