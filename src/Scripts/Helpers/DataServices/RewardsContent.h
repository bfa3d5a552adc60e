#pragma once
// The after-win rewards' data assets, read from assets/ with validation (a missing or malformed field stops
// the game with Engine::FatalError naming the file and the field):
//
//   Roulette.json   the roulette's sections in arc order (multiplier and angles) and the base gains of a
//                   battle's transitions, one list for a player who has passed no battle and one for the rest
//   Chests.json     the coin chest (picture, payout range) and the hero chest (picture until a hero is
//                   offered), and the native size of a hero's icon

#include <filesystem>
#include <vector>

#include "Engine/Math.h"
#include "Scripts/Data/RewardsData.h"

namespace Assets::Scripts::Helpers::DataServices {

// One section as authored; the scene makes a cell of it.
struct RouletteSection {
    int Ratio = 1;
    float ZAngle = 0;
    float InintialAngle = 0;
    float FinalAngle = 0;
};

struct RouletteContent {
    std::vector<RouletteSection> Sections;  // at least two, in arc order
    Data::BattleRatesLibrary Gains;         // an entry keyed true and one keyed false
};

struct ChestContent {
    Data::ChestLibrary Chests;              // an entry for each chest type
    Engine::Vector2 HeroIconSize{640, 640}; // pixels; the room shows an icon at a fraction of it
};

[[nodiscard]] RouletteContent LoadRouletteContent(const std::filesystem::path& file);
[[nodiscard]] ChestContent LoadChestContent(const std::filesystem::path& file);

}  // namespace Assets::Scripts::Helpers::DataServices
