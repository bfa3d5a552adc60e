#pragma once
// The one pair of conversions between UTF-8 (files, logs, UI) and UTF-16 (typing text). Malformed input
// never throws: every bad sequence becomes one U+FFFD so that the rest of the text survives.

#include <string>
#include <string_view>

namespace Engine::Text {

[[nodiscard]] std::u16string ToUtf16(std::string_view utf8);
[[nodiscard]] std::string ToUtf8(std::u16string_view utf16);

}  // namespace Engine::Text
