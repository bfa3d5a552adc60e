/*
 * Numbers five music tracks from 0 to 4 and pairs each with its spelling, so that NameOf and
 * ValueOf can turn a track into text and back.
 */
#pragma once
// The background music tracks.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class BackSoundEnum { BackMusic_1 = 0, BackMusic_2 = 1, BackMusic_3 = 2, BackMusic_4 = 3, BackMusic_5 = 4 };

template <>
struct EnumNames<BackSoundEnum> {
    // Lookups scan these rows from the top and compare whole strings, so "backmusic_1" finds
    // nothing.
    static constexpr std::array<std::pair<BackSoundEnum, std::string_view>, 5> table{{
        {BackSoundEnum::BackMusic_1, "BackMusic_1"},
        {BackSoundEnum::BackMusic_2, "BackMusic_2"},
        {BackSoundEnum::BackMusic_3, "BackMusic_3"},
        {BackSoundEnum::BackMusic_4, "BackMusic_4"},
        {BackSoundEnum::BackMusic_5, "BackMusic_5"},
    }};
};

}  // namespace Assets::Scripts::Enum
