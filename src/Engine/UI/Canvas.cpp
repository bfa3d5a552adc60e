#include "Engine/UI/Canvas.h"

#include "Engine/GameObject.h"

namespace Engine {

bool Canvas::IsShown() const {
    if (!gameObject().activeInHierarchy()) return false;
    // Walks the components in place: this runs every frame for docked pieces, so it must not build a list.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (const auto* c = dynamic_cast<const Canvas*>(component.get()); c && !c->enabled()) return false;
    return true;
}

}  // namespace Engine
