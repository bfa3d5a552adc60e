#pragma once
// The two languages of the game's texts, stored as an integer under "CurrentLanguage". There is no value 0.

#include <optional>
#include <string_view>

namespace Assets::Scripts::Enum {

enum class LanguagesEnum { Russian = 1, English = 2 };

// The value's name: the language name handed to the localization table and the name of its column.
[[nodiscard]] constexpr std::string_view ToString(LanguagesEnum language) {
    return language == LanguagesEnum::Russian ? "Russian" : "English";
}

// A stored integer read back as a language; any other number is no language at all.
[[nodiscard]] constexpr std::optional<LanguagesEnum> LanguageFromInt(int value) {
    if (value == static_cast<int>(LanguagesEnum::Russian)) return LanguagesEnum::Russian;
    if (value == static_cast<int>(LanguagesEnum::English)) return LanguagesEnum::English;
    return std::nullopt;
}

}  // namespace Assets::Scripts::Enum
