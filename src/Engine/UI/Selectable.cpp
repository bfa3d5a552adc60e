/*
 * Decides whether a widget can be used and keeps the selection in the scene's UiSelection, so no
 * widget stores a selected flag that could disagree with another's. Button's Click is defined here
 * too.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsLive() || IsDestroyed()) return false;
    // The walk starts at the widget's own object, so a disabled canvas beside it also blocks use.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

bool Selectable::Select() {
    if (!IsInteractable()) return false;
    UiSelection* selection = UiSelection::Of(scene());
    if (!selection) return false;
    selection->SetSelected(this);
    return true;
}

bool Selectable::IsSelected() const {
    const UiSelection* selection = UiSelection::Of(scene());
    return selection && selection->Selected() == this;
}

UiSelection* UiSelection::Of(const Scene& scene) { return scene.FindFirst<UiSelection>(true); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace Engine
