#pragma once
// Fills a cohort library with every order of four modes. A tool, run when the cohort data is authored: the
// component is placed in an authoring scene, never in the game's (the shipped library in assets/Cohorts.json
// letters these orders, and 24 more cohorts lettered A would change every new player's draw).

#include "Engine/Component.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"

namespace Assets::Scripts {

// Appends the 24 permutations of [0, 1, 2, 3], in the order of the swap recursion (0123, 0132, 0213, 0231,
// 0321, 0312, 1023, ...), each as a cohort lettered A, and logs each one's digits ("0123") as an error line.
void BuildCohorts(Data::CohortLibrarySO& cohort);

class CohortBuilder : public Engine::Component {
public:
    // Authored
    Data::CohortLibrarySO* _cohort = nullptr;  // the library it fills; not owned

    // Runs BuildCohorts on _cohort (without one, logs and does nothing).
    void Awake() override;
};

}  // namespace Assets::Scripts
