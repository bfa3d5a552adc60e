#pragma once
// Character properties and case mapping for typing text, from ICU. Case mapping is the simple, locale
// independent one (one code point to one code point), so "I"/"i" and Cyrillic pairs map the same way on
// every machine whatever its locale.

#include <string>
#include <string_view>

namespace Engine::Text {

// The Unicode White_Space property.
[[nodiscard]] bool IsWhiteSpace(char32_t c);
[[nodiscard]] char32_t ToLower(char32_t c);
// A letter of any script (general categories Lu, Ll, Lt, Lm, Lo) or a decimal digit (Nd).
[[nodiscard]] bool IsLetterOrDecimalDigit(char32_t c);
[[nodiscard]] char32_t ToUpper(char32_t c);

// Per code point (surrogate pairs are mapped as one character; a lone surrogate is kept), so the length in
// code units never changes.
[[nodiscard]] std::u16string ToLower(std::u16string_view text);
[[nodiscard]] std::u16string ToUpper(std::u16string_view text);
// Strips White_Space characters from both ends.
[[nodiscard]] std::u16string Trim(std::u16string_view text);
// The same, as a view into `text`.
[[nodiscard]] std::u16string_view TrimView(std::u16string_view text);

}  // namespace Engine::Text
