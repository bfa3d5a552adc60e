// The program's last line of defence: whatever escapes the game becomes one line and exit code 1.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "App/GameApp.h"
#include "Engine/Log.h"

namespace {

// Runs App::RunGuarded on bodies that throw and bodies that return, checking the exit code and
// what lands on stderr. A GuardCase pairs a throwing body with the text its message must contain,
// and the parameterized test runs it with stderr captured.
struct GuardCase {
    const char* name;
    std::function<int()> body;
    const char* says;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class RunGuardedCases : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RunGuardedCases, AnythingThrownIsOneLineAndExitCodeOne) {
    ::testing::internal::CaptureStderr();
    const int code = App::RunGuarded(GetParam().body);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(err.rfind("typebattle: ", 0), 0u) << err;
    EXPECT_NE(err.find(GetParam().says), std::string::npos) << err;
    // The first newline must be the last character. An empty capture would pass here, npos on both
    // sides, but fails the prefix check.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunGuardedCases,
    ::testing::Values(
        GuardCase{"Fatal", [] () -> int { throw Engine::FatalError("Heroes.json: Items[0]: is missing"); },
                  "Heroes.json: Items[0]: is missing"},
        GuardCase{"Standard", [] () -> int { throw std::out_of_range("map::at"); }, "map::at"},
        GuardCase{"NotAnException", [] () -> int { throw 42; }, "unknown type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunGuarded, PassesTheBodysExitCodeThrough) {
    EXPECT_EQ(App::RunGuarded([] { return 0; }), 0);
    EXPECT_EQ(App::RunGuarded([] { return 3; }), 3);
}

}  // namespace
