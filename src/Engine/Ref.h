#pragma once
// A weak handle to a scene object or component. It reads as missing (nullptr) from the moment the object
// is destroyed (Destroy was asked), and never dangles: it resolves through its scene's handle table, whose
// slot carries a generation that changes when the object goes.

#include <cstdint>

#include "Engine/Scene.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) {  // NOLINT(google-explicit-constructor): a handle is made from a pointer as a matter of course
        if (object && object->slot_ != UINT32_MAX) {
            scene_ = &SceneOf(*object);
            slot_ = object->slot_;
            generation_ = scene_->SlotGeneration(slot_);
        }
    }

    [[nodiscard]] T* Get() const {
        if (!scene_) return nullptr;
        Object* o = scene_->ResolveSlot(slot_, generation_);
        return o && !o->IsDestroyed() ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return scene_ == o.scene_ && slot_ == o.slot_ && generation_ == o.generation_; }

private:
    static Scene& SceneOf(T& object) { return object.scene(); }
    Scene* scene_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
