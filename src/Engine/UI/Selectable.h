#pragma once
// Base of the widgets a player can use (buttons, toggles, sliders, input fields) and the selected control.
//
// A widget is usable (IsInteractable) when it is interactable, live (enabled, its object active) and every
// canvas above it is enabled. The player-facing calls (Button::Click, Toggle::Click, ...) do nothing on a
// widget that is not usable; the programmatic setters always work.

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Engine {

class Selectable : public Component {
public:
    // Authored
    bool interactable = true;

    [[nodiscard]] bool IsInteractable() const;
    // Makes this the selected control of its scene (a usable widget only; returns whether it was selected).
    bool Select();
    [[nodiscard]] bool IsSelected() const;
};

// The selected control of a scene: one per scene, on any object (the assembly puts it beside the UI root).
// The selection reads as none once the selected widget is destroyed.
class UiSelection : public Component {
public:
    [[nodiscard]] Selectable* Selected() const { return selected_.Get(); }
    void SetSelected(Selectable* selectable) { selected_ = Ref<Selectable>(selectable); }
    void Clear() { selected_ = {}; }

    // The selection component of the scene, or nullptr.
    [[nodiscard]] static UiSelection* Of(const Scene& scene);

private:
    Ref<Selectable> selected_;
};

}  // namespace Engine
