#pragma once
// A scene object: a name, a tag, a layer, an active flag, one transform and an ordered list of components.
// Created and owned by its Scene (Scene::CreateObject, Scene::Instantiate); never delete one yourself.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Transform.h"

namespace Engine {

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] Transform& transform() const { return *transform_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    [[nodiscard]] bool activeInHierarchy() const;
    // Components become live or stop being live inside this call (OnEnable / OnDisable, in component order,
    // parents before children); deactivation stops the routines of every component below.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // The first component of type T on this object, or nullptr.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then each parent up to the root; inactive objects only with includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    GameObject() = default;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace Engine
