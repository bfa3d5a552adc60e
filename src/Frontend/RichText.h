#pragma once
// The label markup the game writes, turned into runs of one style each.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue, white, black, yellow, orange,
// grey) ... </color>, nested; <nobr> ... </nobr> (no line break inside); <mspace=N> or <mspace=Nem> ...
// </mspace> (every character takes N pixels, or N font sizes); <u> ... </u> (underlined). Anything else that looks like a tag, and a
// closing tag with nothing open, is shown as text, so text from other players can never hide itself.

#include <cstddef>
#include <functional>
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

// `text` as one line no wider than `width` by `measure`: unchanged when it fits, otherwise cut after the
// longest run of whole code points that fits with "…" after it ("…" alone when nothing does). Line breaks and
// other control characters show as spaces; at most kMaxFittedCodePoints are ever measured, so a name of a
// megabyte costs no more than a short one.
inline constexpr std::size_t kMaxFittedCodePoints = 256;
[[nodiscard]] std::string FitLineWithEllipsis(std::string_view text, float width,
                                              const std::function<float(std::string_view)>& measure);

// "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
[[nodiscard]] bool ParseColor(std::string_view value, Engine::Color& out);

}  // namespace Frontend
