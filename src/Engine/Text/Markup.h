#pragma once
// Rich-text markup and text that must not be read as markup (other players' names, anything from outside).

#include <string>
#include <string_view>

namespace Engine::Text {

// `text` made safe for a rich-text label: every '<' becomes "<noparse><</noparse>", so no tag in the text
// is interpreted and every character still shows as written. Text without '<' comes back unchanged.
[[nodiscard]] std::string EscapeMarkup(std::string_view text);

}  // namespace Engine::Text
