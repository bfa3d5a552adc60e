#pragma once
// Lays the children of its object out side by side, left to right in sibling order, each at its own width,
// the row centred in the object's rectangle and each child centred vertically. It arranges after the frame's
// updates, so a child moved to another sibling place, or resized, shows there in the same frame.

#include "Engine/Component.h"

namespace Engine {

class RowLayout : public Component {
public:
    // Authored
    float spacing = 0;  // between two children, in layout pixels

    void LateUpdate() override { Arrange(); }
    // Places the active children that have a RectTransform now.
    void Arrange();
};

}  // namespace Engine
