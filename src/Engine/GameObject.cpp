/*
 * Works out whether an object is effectively active by climbing its transform's parents, and asks
 * the scene to refresh activation only when the object's own flag changes.
 */
#include "Engine/GameObject.h"

#include "Engine/Scene.h"

namespace Engine {

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->RefreshActivation(*this);
}

}  // namespace Engine
