#pragma once
// A template object: a recipe that builds one object (with its children and components) and answers the
// component of type T on it. The scene assembly authors it; game code copies it into the scene with
// Instantiate. The recipe captures only what outlives every copy (assets, the scene's long-lived objects).
//
//   Engine::Prefab<Cube> cube{[](Engine::Scene& s) -> Cube& {
//       auto& go = s.CreateObject("Cube");
//       return go.AddComponent<Cube>();
//   }};
//   Cube& copy = cube.Instantiate(scene, &lane.transform(), {3, 1, 0});
//
// The copy wakes (and is enabled) inside Instantiate, after it has been placed, and starts before its first
// per-frame step, like every object instantiated during play.

#include <functional>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/Scene.h"

namespace Engine {

template <class T>
class Prefab {
public:
    using Recipe = std::function<T&(Scene&)>;

    Prefab() = default;
    explicit Prefab(Recipe recipe) : recipe_(std::move(recipe)) {}

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(recipe_); }

    // Builds a copy under `parent` (nullptr: the scene root) at the world position `position`, unrotated.
    // An empty prefab is a fault of the assembly: it throws FatalError.
    T& Instantiate(Scene& scene, Transform* parent, Vector3 position) const {
        if (!recipe_) throw FatalError("a template object was never authored");
        T* made = nullptr;
        scene.Instantiate([&](Scene& s) -> GameObject& {
            T& component = recipe_(s);
            Transform& t = component.transform();
            if (parent) t.SetParent(parent, false);
            t.SetPosition(position);
            t.SetRotation(Quaternion::Identity());
            made = &component;
            return component.gameObject();
        });
        return *made;
    }

private:
    Recipe recipe_;
};

}  // namespace Engine
