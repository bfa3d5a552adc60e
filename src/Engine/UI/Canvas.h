#pragma once
// A canvas: the root of a tree of widgets drawn on the screen. A disabled canvas is not drawn and none of
// the widgets below it can be used (Selectable::IsInteractable). A canvas with no canvas above it covers the
// whole screen: its rectangle is (0, 0) to `screenSize`, in pixels with the origin at the bottom left.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Canvas : public Component {
public:
    // Authored
    Vector2 screenSize{1920, 1080};  // pixels; the window front end keeps it equal to the window
    int sortingOrder = 0;            // higher draws on top
    // False for an overlay whose changes alone are not worth a new picture (the frame-rate figures): the
    // window shows it as it is whenever it draws a frame for something else, and leaves a still screen still.
    bool changesRedraw = true;

    // True when this canvas and every canvas above it are enabled and the object is active.
    [[nodiscard]] bool IsShown() const;
};

}  // namespace Engine
