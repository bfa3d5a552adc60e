#include "Engine/UI/Utf8.h"

namespace Engine::Utf8 {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at i, or 0 when malformed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}
}  // namespace

std::string Encode(char32_t ch) {
    std::string out;
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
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
    for (std::size_t back = 0; back < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(s[i])); ++back) --i;
    return SequenceLength(s, i) == offset - i ? i : offset - 1;
}

}  // namespace Engine::Utf8
