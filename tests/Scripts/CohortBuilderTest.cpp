/*
 * Checks the builder that fills a cohort library with the orderings of four digits, and the
 * library's lookup by letter. The builder is run both as a plain function and as a component that
 * works when its scene wakes. The expected list fixes the exact sequence as well as the contents,
 * so a change of algorithm that yields the same set in another order fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "Scripts/CohortBuilder.h"

namespace {

using Assets::Scripts::BuildCohorts;
using Assets::Scripts::Data::Cohort;
using Assets::Scripts::Data::CohortLibrarySO;
using Assets::Scripts::Enum::CohortEnum;

// This is the order in which swapping elements in place produces the permutations, not sorted
// order: after "0231" comes "0321", where sorting would put "0312" first.
const std::vector<std::string> kSwapOrder = {
    "0123", "0132", "0213", "0231", "0321", "0312", "1023", "1032", "1203", "1230", "1320", "1302",
    "2103", "2130", "2013", "2031", "2301", "2310", "3120", "3102", "3210", "3201", "3021", "3012"};

// Joins the values without a separator, which stays unambiguous because they are single digits
// from 0 to 3: {0, 1, 3, 2} becomes "0132".
std::string Digits(const Cohort& cohort) {
    std::string digits;
    for (int value : cohort.Values) digits += std::to_string(value);
    return digits;
}

TEST(CohortBuilder, AppendsTheTwentyFourPermutationsInSwapOrderAndLogsEach) {
    Engine::LogCapture log;
    CohortLibrarySO library;
    library.Cohorts.push_back(Cohort{CohortEnum::Q, {3, 2, 1, 0}});  // kept: the builder appends

    BuildCohorts(library);

    // One entry that was there before plus 4! = 24 new ones. The log has 24 lines, as the old
    // entry is not logged.
    ASSERT_EQ(library.Cohorts.size(), 25u);
    ASSERT_EQ(log.Lines().size(), 24u);
    for (std::size_t i = 0; i < kSwapOrder.size(); ++i) {
        const Cohort& cohort = library.Cohorts[i + 1];
        EXPECT_EQ(cohort.CohortEnum, CohortEnum::A);
        EXPECT_EQ(Digits(cohort), kSwapOrder[i]);
        EXPECT_EQ(log.Lines()[i].level, Engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[i].text, kSwapOrder[i]);
    }
}

TEST(CohortBuilder, TheComponentFillsItsLibraryWhenItWakes) {
    TestSupport::FrameDriver driver;
    CohortLibrarySO library;
    auto& builder = driver.scene->CreateObject("Builder").AddComponent<Assets::Scripts::CohortBuilder>();
    // The library must be attached before the boot, since the component does its work on waking.
    builder._cohort = &library;
    Engine::LogCapture log;
    EXPECT_TRUE(library.Cohorts.empty());  // nothing before the scene wakes it
    driver.scene->Boot();
    ASSERT_EQ(library.Cohorts.size(), 24u);
    EXPECT_EQ(Digits(library.Cohorts.front()), "0123");
    EXPECT_EQ(Digits(library.Cohorts.back()), "3012");
}

// Two cohorts carry C, and the earlier one is returned. A letter that is absent gives a cohort
// marked A with no values, so callers must look at `Values` to notice the miss.
TEST(CohortLibrary, GetCohortOrDefaultTakesTheFirstOfALetterOrAnEmptyA) {
    CohortLibrarySO library;
    library.Cohorts = {Cohort{CohortEnum::B, {1, 0, 2, 3}}, Cohort{CohortEnum::C, {2, 0, 3, 1}},
                       Cohort{CohortEnum::C, {3, 2, 1, 0}}};

    EXPECT_EQ(library.GetCohortOrDefault(CohortEnum::C).Values, (std::vector<int>{2, 0, 3, 1}));
    const Cohort missing = library.GetCohortOrDefault(CohortEnum::Z);
    EXPECT_EQ(missing.CohortEnum, CohortEnum::A);
    EXPECT_TRUE(missing.Values.empty());
}

}  // namespace
