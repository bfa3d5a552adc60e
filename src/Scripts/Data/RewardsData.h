#pragma once
// The authored data of the after-win rewards: the roulette's sections and multipliers, the base coin gains
// of a battle's transitions, and the chest room's two kinds of chest.

#include <utility>
#include <vector>

#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/ChestType.h"
#include "Scripts/Enum/PersonType.h"

namespace Assets::Scripts::UIElements {
class DisplayableRouletteCell;
}

namespace Assets::Scripts::Data {

// The multiplier of one roulette section, keyed by the section's cell.
class PresentBucket : public Corvel::LibS::ParametersBucket<UIElements::DisplayableRouletteCell*> {
public:
    // Authored
    int Ratio = 1;
};

// The sections in arc order (at least two).
class RouletteViewLibrary : public Corvel::LibS::LinkedLibrary<UIElements::DisplayableRouletteCell*, PresentBucket> {};

// The base coin gains of the successive transitions of one battle. Key true: a player who has passed no
// battle yet; false: everyone else.
class BattleRatesBucket : public Corvel::LibS::ParametersBucket<bool> {
public:
    // Authored
    std::vector<int> Ratios;
};

class BattleRatesLibrary : public Corvel::LibS::LinkedLibrary<bool, BattleRatesBucket> {};

class ChestBucket : public Corvel::LibS::ParametersBucket<Enum::ChestType> {
public:
    // Authored
    Enum::PersonType Type{};            // the rare chest's hero; written at each visit
    Engine::Sprite Sprite;              // what an opened chest of this kind shows
    std::pair<int, int> PayoutRange{30, 80};  // coins of a simple chest: minimum included, maximum excluded
};

class ChestLibrary : public Corvel::LibS::LinkedLibrary<Enum::ChestType, ChestBucket> {};

}  // namespace Assets::Scripts::Data
