/*
 * Copies byte by byte, which keeps UTF-8 intact, as '<' never occurs inside a multi-byte
 * character.
 */
#include "Engine/Text/Markup.h"

namespace Engine::Text {

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

}  // namespace Engine::Text
