/*
 * Counts brackets in one pass before the recursive handling of a value can begin, and reports both
 * kinds of refusal as a discarded value.
 */
#include "Engine/Storage/JsonText.h"

namespace Engine {

bool JsonNestingWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // In "a\"[" the backslash keeps the quote from ending the string, so the bracket after
            // it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // The 256th open level passes and the 257th is refused.
                if (++depth > kMaxJsonDepth) return false;
                break;
            case ']':
            case '}': --depth; break;  // unbalanced text is the parser's to refuse
            default: break;
        }
    }
    return true;
}

nlohmann::json ParseJsonText(std::string_view text, JsonTextError* error) {
    const auto fail = [error](JsonTextError why) {
        if (error) *error = why;
        return nlohmann::json(nlohmann::json::value_t::discarded);
    };
    if (!JsonNestingWithinLimit(text)) return fail(JsonTextError::TooDeep);
    // The last argument turns exceptions off, so bad text yields a discarded value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return fail(JsonTextError::NotJson);
    if (error) *error = JsonTextError::None;
    return value;
}

}  // namespace Engine
