#pragma once
// A text label. The text is kept exactly as set, markup included; drawing interprets the colour,
// no-break and monospace tags (<color=...>, <nobr>, <mspace=...>), so game code never needs to;
// <noparse>...</noparse> shows its content as written (Text/Markup.h escapes outside text with it).

#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"

namespace Engine {

class Label : public Component {
public:
    // Authored
    Color color = Color::White();
    float fontSize = 36;  // pixels
    bool richText = true;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }

private:
    std::string text_;
};

}  // namespace Engine
