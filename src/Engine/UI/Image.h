#pragma once
// A picture on the UI: a sprite tinted by a colour, drawn in its object's RectTransform.

#include <string>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/UI/Color.h"

namespace Engine {

// A named picture from the game's assets with its size in pixels. An empty name is no picture.
struct Sprite {
    std::string name;
    Vector2 nativeSize;
    bool operator==(const Sprite&) const = default;
    [[nodiscard]] bool empty() const { return name.empty(); }
};

class Image : public Component {
public:
    // Authored
    Sprite sprite;
    Color color = Color::White();
    float fillAmount = 1;  // share of the picture drawn, 0..1 (progress fills), from the left
    float cornerRadius = 0;  // pixels; a rounded card or button when above 0
    bool shadow = false;     // a soft drop shadow under the shape (cards)
    bool pictureOnly = false;  // a slot for a picture: nothing is drawn while it has no sprite

    // Size of the object's RectTransform (zero when it has none).
    [[nodiscard]] Vector2 Size() const;
    void SetSize(Vector2 size);
    // Makes the rectangle the sprite's native size.
    void SetNativeSize();
};

}  // namespace Engine
