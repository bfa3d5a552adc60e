#pragma once
// Composite formatting of authored and localized texts: "{0}", "{1}", ... are replaced by the arguments.
// Anything that is not a complete placeholder with an existing argument (a stray brace, "{x}", "{5}" with
// two arguments) stays in the text as written, so a faulty translation shows rather than crashes.

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

[[nodiscard]] std::string Format(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace Engine::Text
