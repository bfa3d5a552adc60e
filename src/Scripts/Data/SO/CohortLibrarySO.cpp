/*
 * Finds a cohort by its letter with a first-match walk and returns it as a copy.
 */
#include "Scripts/Data/SO/CohortLibrarySO.h"

namespace Assets::Scripts::Data {

Cohort CohortLibrarySO::GetCohortOrDefault(Enum::CohortEnum letter) const {
    for (const Cohort& cohort : Cohorts) {
        if (cohort.CohortEnum == letter) return cohort;
    }
    return Cohort{};
}

}  // namespace Assets::Scripts::Data
