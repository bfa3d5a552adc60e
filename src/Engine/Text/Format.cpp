/*
 * Builds the result in one pass over the pattern; inserted arguments are not scanned again, so a
 * "{0}" inside an argument stays as text.
 */
#include "Engine/Text/Format.h"

namespace Engine::Text {

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    const std::size_t n = pattern.size();
    while (i < n) {
        if (pattern[i] != '{') {
            out.push_back(pattern[i++]);
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool overflow = false;
        while (j < n && pattern[j] >= '0' && pattern[j] <= '9') {
            if (index > 100000) overflow = true;  // no real pattern has that many arguments
            index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
            ++j;
        }
        // The first test refuses "{}", which has no digits.
        if (j > i + 1 && j < n && pattern[j] == '}' && !overflow && index < args.size()) {
            out += args[index];
            i = j + 1;
        } else {
            // Only the brace is consumed, so scanning resumes right after it: "{{0}" with the
            // argument "a" gives "{a".
            out.push_back('{');
            ++i;
        }
    }
    return out;
}

}  // namespace Engine::Text
