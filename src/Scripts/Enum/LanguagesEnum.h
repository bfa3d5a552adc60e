#pragma once
// The two languages of the game's texts, stored as an integer under "CurrentLanguage". There is no value 0.
// A value's name ("Russian", "English") is the language name handed to the localization table and the name
// of that language's column.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class LanguagesEnum : int { Russian = 1, English = 2 };

template <>
struct EnumNames<LanguagesEnum> {
    static constexpr std::array<std::pair<LanguagesEnum, std::string_view>, 2> table{{
        {LanguagesEnum::Russian, "Russian"},
        {LanguagesEnum::English, "English"},
    }};
};

// A stored integer read back as a language; any other number is no language at all.
[[nodiscard]] constexpr std::optional<LanguagesEnum> LanguageFromInt(int value) {
    if (value == static_cast<int>(LanguagesEnum::Russian)) return LanguagesEnum::Russian;
    if (value == static_cast<int>(LanguagesEnum::English)) return LanguagesEnum::English;
    return std::nullopt;
}

}  // namespace Assets::Scripts::Enum
