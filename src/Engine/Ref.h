#pragma once
// A weak handle to a scene object or component. It reads as missing (nullptr) from the moment the object
// is destroyed (Destroy was asked), and never dangles: it resolves through its scene's handle table, whose
// slot carries a generation that changes when the object goes. The handle shares that table, so it reads as
// missing also once the scene itself is gone.

#include <cstdint>
#include <memory>

#include "Engine/Scene.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) {  // NOLINT(google-explicit-constructor): a handle is made from a pointer as a matter of course
        if (object && object->slot_ != UINT32_MAX) {
            table_ = SceneOf(*object).Handles();
            slot_ = object->slot_;
            generation_ = table_->Generation(slot_);
        }
    }

    [[nodiscard]] T* Get() const {
        T* o = GetUnlessFreed();
        return o && !o->IsDestroyed() ? o : nullptr;
    }
    // The object from its creation until it is freed at the end of the frame in which it was destroyed:
    // for code that must still undo what it did to an object that is going (remove a handler from it).
    [[nodiscard]] T* GetUnlessFreed() const {
        return table_ ? static_cast<T*>(table_->Resolve(slot_, generation_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return table_ == o.table_ && slot_ == o.slot_ && generation_ == o.generation_; }

private:
    static Scene& SceneOf(T& object) { return object.scene(); }
    std::shared_ptr<const HandleTable> table_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
