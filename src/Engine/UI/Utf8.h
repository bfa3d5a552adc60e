#pragma once
// Code-point helpers for UI text editing (the text itself stays UTF-8). Malformed bytes count as one code
// point each, so editing never splits or loses the rest of the text.

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

[[nodiscard]] std::string Encode(char32_t ch);
[[nodiscard]] std::vector<char32_t> Decode(std::string_view text);  // malformed bytes become U+FFFD
[[nodiscard]] std::size_t CountCodePoints(std::string_view text);
[[nodiscard]] std::string Truncate(std::string_view text, std::size_t codePoints);
// Byte offset of the code point that ends at `offset`.
[[nodiscard]] std::size_t PreviousBoundary(std::string_view text, std::size_t offset);

}  // namespace Engine::Utf8
