/*
 * Generates the orders by recursive swapping in one shared array and appends them to the library.
 * Existing entries stay, so a second run adds another 24.
 */
#include "Scripts/CohortBuilder.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "Engine/Log.h"

namespace Assets::Scripts {

namespace {

constexpr std::size_t kModeCount = 4;

// Fixes position k to each remaining item in turn and recurses on the rest; one item left means
// the order is complete.
void Permute(std::array<int, kModeCount>& items, std::size_t k, Data::CohortLibrarySO& cohort) {
    if (k == kModeCount - 1) {
        Data::Cohort entry;
        entry.Values.assign(items.begin(), items.end());
        std::string digits;
        for (int value : items) digits += std::to_string(value);
        Engine::Log::Error(digits);
        cohort.Cohorts.push_back(std::move(entry));
        return;
    }
    for (std::size_t i = k; i < kModeCount; ++i) {
        std::swap(items[k], items[i]);
        Permute(items, k + 1, cohort);
        // Undoes the swap, so the next i starts from the order this call received.
        std::swap(items[k], items[i]);
    }
}

}  // namespace

void BuildCohorts(Data::CohortLibrarySO& cohort) {
    std::array<int, kModeCount> items{0, 1, 2, 3};
    Permute(items, 0, cohort);
}

void CohortBuilder::Awake() {
    if (!_cohort) {
        Engine::Log::Warning("CohortBuilder has no cohort library to fill");
        return;
    }
    BuildCohorts(*_cohort);
}

}  // namespace Assets::Scripts
