#pragma once
// The label markup the game writes, turned into runs of one style each.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue, white, black, yellow, orange,
// grey) ... </color>, nested; <nobr> ... </nobr> (no line break inside); <mspace=N> or <mspace=Nem> ...
// </mspace> (every character takes N pixels, or N font sizes); <u> ... </u> (underlined). Anything else that looks like a tag, and a
// closing tag with nothing open, is shown as text, so text from other players can never hide itself.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/Color.h"

namespace Frontend {

struct TextRun {
    std::string text;      // UTF-8, tags removed
    Engine::Color color;
    bool noBreak = false;
    float monoAdvance = 0;  // pixels per character; 0: the font's own spacing
    bool underline = false;
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs. `fontSize` resolves em units. Without `richText` the whole text is one run.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, Engine::Color baseColor, float fontSize,
                                                 bool richText = true);

// "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
[[nodiscard]] bool ParseColor(std::string_view value, Engine::Color& out);

}  // namespace Frontend
