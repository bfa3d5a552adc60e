/*
 * Decodes escapes in one pass over UTF-16 code units, copying everything else. Each escape yields
 * a value and the number of units it used; a negative value marks it as malformed, and then only
 * the backslash is copied and scanning goes on with the next unit. The UTF-8 overload converts to
 * UTF-16, runs the same pass and converts back.
 */
#include "Engine/Text/RegexUnescape.h"

#include "Engine/Text/Utf.h"

namespace Engine::Text {
namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool IsWordChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// Reads exactly `digits` hex digits at text[pos]; returns -1 when they are not all there.
long ReadHex(std::u16string_view text, std::size_t pos, std::size_t digits) {
    // Checked before any read, so an escape cut off by the end of the text counts as malformed.
    if (pos + digits > text.size()) return -1;
    long value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        const int h = HexValue(text[pos + k]);
        if (h < 0) return -1;
        value = value * 16 + h;
    }
    return value;
}

}  // namespace

std::u16string RegexUnescape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // A backslash in last place has nothing to escape and is copied like any other character.
        if (text[i] != u'\\' || i + 1 >= n) {
            out.push_back(text[i++]);
            continue;
        }
        const char16_t e = text[i + 1];
        std::size_t used = 2;  // backslash and escape letter
        long value = -1;
        switch (e) {
            case u'a': value = 0x07; break;
            case u'b': value = 0x08; break;
            case u't': value = 0x09; break;
            case u'n': value = 0x0A; break;
            case u'v': value = 0x0B; break;
            case u'f': value = 0x0C; break;
            case u'r': value = 0x0D; break;
            case u'e': value = 0x1B; break;
            case u'x':
                // When the digits are missing, the length set below is not used, as a negative
                // value advances by one unit only.
                value = ReadHex(text, i + 2, 2);
                used = 4;
                break;
            case u'u':
                value = ReadHex(text, i + 2, 4);
                used = 6;
                break;
            case u'c':
                if (i + 2 < n) {
                    const char16_t c = text[i + 2];
                    if ((c >= u'a' && c <= u'z') || (c >= u'@' && c <= u'_')) {
                        // Lower case is folded to upper case, then the low five bits are kept:
                        // "\cA" and "\ca" both give 0x41 & 0x1F = 1, and "\c[" gives 0x1B.
                        value = (c >= u'a' ? c - (u'a' - u'A') : c) & 0x1F;
                        used = 3;
                    }
                }
                break;
            default:
                // Letters without a meaning here, '8', '9' and '_' pass neither test below, so
                // value stays -1 and the escape is kept as written.
                if (e >= u'0' && e <= u'7') {
                    // Up to three octal digits, kept to one byte as the regular-expression rules do.
                    value = 0;
                    // Starts at the escape character, which is itself the first digit: "\101"
                    // gives 65, 'A', and "\18" stops at the 8 and gives 1.
                    std::size_t k = i + 1;
                    while (k < n && k < i + 4 && text[k] >= u'0' && text[k] <= u'7') {
                        value = value * 8 + (text[k] - u'0');
                        ++k;
                    }
                    // Three digits reach 511, so "\777" becomes 255.
                    value &= 0xFF;
                    used = k - i;
                } else if (!IsWordChar(e)) {
                    value = e;  // "\\", "\.", "\[" ... stand for the character itself
                }
                break;
        }
        if (value < 0) {
            out.push_back(text[i++]);  // malformed: keep the backslash, the rest is copied as ordinary text
            continue;
        }
        out.push_back(static_cast<char16_t>(value));
        i += used;
    }
    return out;
}

// The inner call gets UTF-16 text and so picks the other overload; this one does not call itself.
std::string RegexUnescape(std::string_view text) { return ToUtf8(RegexUnescape(ToUtf16(text))); }

}  // namespace Engine::Text
