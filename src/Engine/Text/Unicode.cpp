#include "Engine/Text/Unicode.h"

#include <unicode/uchar.h>

#include "Engine/Text/Utf.h"

namespace Engine::Text {
namespace {

template <typename Map>
std::u16string MapCodePoints(std::u16string_view text, Map map) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);  // a lone surrogate maps to itself
        char32_t m = map(cp);
        // Simple case mapping never leaves its plane; keep the code-unit count stable regardless.
        if ((m >= 0x10000) != (i - start == 2)) m = cp;
        AppendUtf16(out, m);
    }
    return out;
}

}  // namespace

// ASCII is answered without ICU: typing runs these per character and per sequence.
bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0;
}

bool IsLetterOrDecimalDigit(char32_t c) {
    if (c > 0x10FFFF) return false;
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_DECIMAL_DIGIT_NUMBER:
            return true;
        default:
            return false;
    }
}

char32_t ToLower(char32_t c) {
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 32 : c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

std::u16string ToLower(std::u16string_view text) {
    return MapCodePoints(text, [](char32_t c) { return ToLower(c); });
}

std::u16string ToUpper(std::u16string_view text) {
    return MapCodePoints(text, [](char32_t c) { return ToUpper(c); });
}

std::u16string_view TrimView(std::u16string_view text) {
    // White_Space has no supplementary-plane members, so code units can be tested one by one.
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::u16string Trim(std::u16string_view text) { return std::u16string(TrimView(text)); }

}  // namespace Engine::Text
