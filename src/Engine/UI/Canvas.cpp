#include "Engine/UI/Canvas.h"

#include "Engine/GameObject.h"

namespace Engine {

bool Canvas::IsShown() const {
    if (!gameObject().activeInHierarchy()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

}  // namespace Engine
