#pragma once
// The background music tracks.

namespace Assets::Scripts::Enum {

enum class BackSoundEnum { BackMusic_1 = 0, BackMusic_2 = 1, BackMusic_3 = 2, BackMusic_4 = 3, BackMusic_5 = 4 };

}  // namespace Assets::Scripts::Enum
