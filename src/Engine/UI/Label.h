#pragma once
// A text label. The text is kept exactly as set, markup included; drawing interprets the colour,
// no-break and monospace tags (<color=...>, <nobr>, <mspace=...>), so game code never needs to;
// <noparse>...</noparse> shows its content as written (Text/Markup.h escapes outside text with it).

#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"

namespace Engine {

// Where the text sits in its rectangle, horizontally and vertically.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Component {
public:
    // Authored
    Color color = Color::White();
    float fontSize = 36;  // pixels
    bool richText = true;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;      // break between words to fit the rectangle's width (never inside a no-break span)
    bool bold = false;
    bool outline = false;  // a 2 px dark outline, for text drawn over the world
    // A name tag over a world object (a runner): drawn only while its parent object shows a picture or mesh
    // besides the tag, whole on the screen, and never over a nearer tag.
    bool nameTag = false;
    // Monospaced runs keep the monospace face's own advance instead of the width their tag asks: the typing
    // display writes one fixed advance for every label it draws, wider than a line of text at this size needs.
    bool faceMonoAdvance = false;
    // With wrap off: a line wider than the rectangle is cut at a character and ends in "…" instead of running
    // over what stands beside it (plain text only, richText off).
    bool ellipsis = false;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }

private:
    std::string text_;
};

}  // namespace Engine
