/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, putting U+FFFD where the input
 * is malformed. Decoding UTF-8 checks each byte against the range allowed at its place before its
 * bits are used, then hands the finished code point to AppendUtf16. The way back reads with
 * NextCodePoint and writes with AppendUtf8, which is where surrogates without a partner are
 * replaced.
 */
#include "Engine/Text/Utf.h"

namespace Engine::Text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the branches below see only encodable values: a
    // lone 0xD800 leaves as the three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-16 needs at most one unit per UTF-8 byte (four bytes become two units), so this one
    // reservation is enough.
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Expected length and the valid range of the first continuation byte (rejects overlong forms,
        // surrogates and values above U+10FFFF, as the Unicode standard's well-formed table does).
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall to the last branch
        // along with stray continuation bytes and 0xF5 and above.
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2; cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3; cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4; cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        // A truncated or broken sequence yields one replacement for its maximal valid prefix.
        std::size_t j = 1;
        for (; j < len; ++j) {
            if (i + j >= n) break;
            const auto c = static_cast<unsigned char>(utf8[i + j]);
            const unsigned char l = (j == 1) ? lo : 0x80;
            const unsigned char h = (j == 1) ? hi : 0xBF;
            if (c < l || c > h) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j < len) {
            out.push_back(static_cast<char16_t>(kReplacement));
            // Skips only the bytes accepted so far; the offending byte is read again as a possible
            // lead. E2 82 41 gives one U+FFFD and then "A".
            i += j;
            continue;
        }
        AppendUtf16(out, cp);
        i += len;
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size();) {
        AppendUtf8(out, NextCodePoint(utf16, i));  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

}  // namespace Engine::Text
