/*
 * Filters a text field's input one code point at a time and inserts what passes as UTF-8 at a byte
 * offset.
 */
#include "Scripts/Helpers/TextServices/CustomInputValidation.h"

#include "Engine/Text/Unicode.h"
#include "Engine/UI/Utf8.h"

namespace Assets::Scripts::Helpers::TextServices {

char32_t CustomInputValidation::Validate(std::string& text, int& position, char32_t character) {
    if (character != U'_' && !Engine::Text::IsLetterOrDecimalDigit(character)) return 0;
    std::size_t at = position < 0 ? 0 : static_cast<std::size_t>(position);
    if (at > text.size()) at = text.size();
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;  // a continuation byte
    const std::string bytes = Engine::Utf8::Encode(character);
    text.insert(at, bytes);
    // Moves by bytes, not characters: after a two-byte letter inserted at 3, the position is 5.
    position = static_cast<int>(at + bytes.size());
    return character;
}

}  // namespace Assets::Scripts::Helpers::TextServices
