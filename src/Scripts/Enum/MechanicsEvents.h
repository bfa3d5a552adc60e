#pragma once
// What a mode's scene mechanics announce to feedback listeners (camera shake, particles, props).
// Data files depend on these numbers: never renumber a value.

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Enum/EnumNames.h"

namespace Assets::Scripts::Enum {

enum class MechanicsEvents : int {
    OnObstacleDestroyed = 0,  // a word wall (or a tower block) was broken
    OnEnemyPushed = 1,        // a thrown item is on its way to the pursuer
};

template <>
struct EnumNames<MechanicsEvents> {
    static constexpr std::array<std::pair<MechanicsEvents, std::string_view>, 2> table{{
        {MechanicsEvents::OnObstacleDestroyed, "OnObstacleDestroyed"},
        {MechanicsEvents::OnEnemyPushed, "OnEnemyPushed"},
    }};
};

}  // namespace Assets::Scripts::Enum
