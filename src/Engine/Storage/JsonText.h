#pragma once
// Parsing JSON text that comes from outside the program (data assets, the player's files, a decrypted save).
//
// Text nested deeper than kMaxJsonDepth is refused before it is parsed: copies, dumps and reads of a parsed
// value recurse once per level, so a file a hundred thousand levels deep would overflow the stack.

#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

inline constexpr int kMaxJsonDepth = 256;

enum class JsonTextError { None, NotJson, TooDeep };

// The parsed value; a discarded value (is_discarded()) when the text is not JSON or nests too deeply, with
// the reason in `error` (when given). Never throws for bad text.
[[nodiscard]] nlohmann::json ParseJsonText(std::string_view text, JsonTextError* error = nullptr);

// True when no array or object in `text` opens deeper than kMaxJsonDepth levels (brackets in strings do not
// count). Linear and allocation-free.
[[nodiscard]] bool JsonNestingWithinLimit(std::string_view text);

}  // namespace Engine
