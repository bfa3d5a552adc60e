/*
 * Steps through UTF-8 text by code point, taking a malformed byte as a step of one so that the
 * loops always advance. Counting, truncating and stepping back share SequenceLength and so agree
 * on where characters begin. Encode and Decode rely on the Text functions instead.
 */
#include "Engine/UI/Utf8.h"

#include "Engine/Text/Utf.h"

namespace Engine::Utf8 {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at i, or 0 when malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A continuation
    // byte in first place gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}
}  // namespace

std::string Encode(char32_t ch) {
    std::string out;
    Text::AppendUtf8(out, ch);
    return out;
}

std::vector<char32_t> Decode(std::string_view s) {
    // Through the one UTF-8 reader of the game, so that the UI and the typing text agree on bad bytes.
    const std::u16string utf16 = Text::ToUtf16(s);
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf16.size();) out.push_back(Text::NextCodePoint(utf16, i));
    return out;
}

std::size_t CountCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++count) {
        const std::size_t n = SequenceLength(s, i);
        i += n == 0 ? 1 : n;
    }
    return count;
}

std::string Truncate(std::string_view s, std::size_t codePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < codePoints; ++count) {
        const std::size_t n = SequenceLength(s, i);
        i += n == 0 ? 1 : n;
    }
    return std::string(s.substr(0, i));
}

std::size_t PreviousBoundary(std::string_view s, std::size_t offset) {
    if (offset == 0) return 0;
    std::size_t i = offset - 1;
    // Three steps back are enough, as a sequence has at most 4 bytes.
    for (std::size_t back = 0; back < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(s[i])); ++back) --i;
    // The sequence must end exactly at `offset`, otherwise the last byte stands alone. For one
    // ASCII letter and a two-byte character, offset 3 leads to i = 1, and length 2 equals 3 - 1.
    return SequenceLength(s, i) == offset - i ? i : offset - 1;
}

}  // namespace Engine::Utf8
