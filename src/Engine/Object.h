#pragma once
// Base of everything that lives in a scene (objects and components) and of data assets: an identity that
// weak handles can check, and the destroy-requested flag.

#include <cstdint>
#include <string>

namespace Engine {

class Scene;

class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment Destroy was asked for this object (or an ancestor), though its memory stays
    // valid until the end of the frame. Handlers check it before calling into the object.
    [[nodiscard]] bool IsDestroyed() const { return destroyRequested_; }

protected:
    Object() = default;

private:
    friend class Scene;
    template <class T>
    friend class Ref;
    std::uint32_t slot_ = UINT32_MAX;  // index in the scene's handle table
    bool destroyRequested_ = false;
};

// An editor-authored data asset (a library, a channel): not part of any scene; the application owns it and
// it outlives every scene component that refers to it.
class Asset : public Object {
public:
    std::string name;
};

}  // namespace Engine
