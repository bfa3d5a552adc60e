/*
 * Turns a localized text into an int under strict rules. ParseCountText signals bad input with an
 * empty optional, and ReadCountText turns a missing key and a failed parse into separate fatal
 * errors.
 */
#include "Scripts/Managers/LevelManagers/ModeTexts.h"

#include <charconv>

#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"

namespace Assets::Scripts::Managers {

std::optional<int> ParseCountText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check rejects "12a", while
    // a number too large for int sets error. "-3" parses as -3.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int ReadCountText(Engine::LocalizationTable& table, std::string_view key) {
    const std::optional<std::string> text = table.Get(key);
    if (!text) throw Engine::FatalError("Localization: \"" + std::string(key) + "\" is missing");
    const std::optional<int> count = ParseCountText(*text);
    if (!count) {
        throw Engine::FatalError("Localization: \"" + std::string(key) + "\" must hold a decimal integer, not \"" +
                                 *text + "\"");
    }
    return *count;
}

}  // namespace Assets::Scripts::Managers
