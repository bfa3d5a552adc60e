#pragma once
// The one pair of conversions between UTF-8 (files, logs, UI) and UTF-16 (typing text). Malformed input
// never throws: every bad sequence becomes one U+FFFD so that the rest of the text survives.

#include <string>
#include <string_view>

namespace Engine::Text {

[[nodiscard]] std::u16string ToUtf16(std::string_view utf8);
[[nodiscard]] std::string ToUtf8(std::u16string_view utf16);

// The code point at text[i] (i < text.size()), moving i past it; a lone surrogate comes back as itself.
[[nodiscard]] inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    const char16_t u = text[i++];
    if (u >= 0xD800 && u <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
        const char16_t low = text[i++];
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    }
    return u;
}

// Appends `cp` in UTF-8 (a surrogate or a value above U+10FFFF becomes U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

// Appends `cp` as one code unit, or two outside the Basic Multilingual Plane.
inline void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace Engine::Text
