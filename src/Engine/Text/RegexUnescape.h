#pragma once
// Unescaping of authored strings by the usual regular-expression escape rules: "\n" becomes a line feed,
// "\t" a tab, "\x41" and "\u0041" the character, "\\" a backslash, "\." a point, and so on. Authors make
// mistakes, so a malformed escape (a lone trailing backslash, "\q", "\x4" without enough digits) is kept
// exactly as written instead of failing.

#include <string>
#include <string_view>

namespace Engine::Text {

[[nodiscard]] std::u16string RegexUnescape(std::u16string_view text);
// For UTF-8 text at the file and UI boundaries; same rules.
[[nodiscard]] std::string RegexUnescape(std::string_view text);

}  // namespace Engine::Text
