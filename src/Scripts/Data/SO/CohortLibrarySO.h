#pragma once
// Cohorts: a player's letter fixes the order of the typing modes in a battle. A cohort's values are indices
// into the game manager's authored list of modes, in round order.

#include <vector>

#include "Scripts/Enum/CohortEnum.h"

namespace Assets::Scripts::Data {

struct Cohort {
    Enum::CohortEnum CohortEnum = Enum::CohortEnum::A;
    std::vector<int> Values;
};

// Editor data asset (assets/Cohorts.json).
class CohortLibrarySO {
public:
    // Authored
    std::vector<Cohort> Cohorts;

    // The first cohort of that letter; a cohort lettered A without values when none has it (the game manager
    // then keeps its authored order).
    [[nodiscard]] Cohort GetCohortOrDefault(Enum::CohortEnum letter) const;
};

}  // namespace Assets::Scripts::Data
