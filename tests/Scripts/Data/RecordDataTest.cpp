// The leaderboard record: rounding, the speed text and the stored form.

#include <gtest/gtest.h>

#include "Scripts/Data/RecordData.h"

namespace {

using namespace Assets::Scripts::Data;

TEST(RecordData, SpeedsAreRoundedToThreeDecimalsTiesToEvenAndShownInTheShortestForm) {
    const struct {
        double speed;
        const char* text;
    } cases[] = {{4.5, "4.5s"}, {3, "3s"}, {2.0625, "2.062s"}, {2.0635, "2.064s"}, {1.23449, "1.234s"}, {0, "0s"}, {6.9999, "7s"}};
    for (const auto& c : cases) EXPECT_EQ(TypeSpeedText(c.speed), c.text) << c.speed;
    EXPECT_DOUBLE_EQ(RoundTypeSpeed(2.0625), 2.062);
}

// The false argument turns the name into null instead of an empty string. Each invalid byte
// becomes its own replacement character.
TEST(RecordData, TheStoredFormHasNameThenTypeSpeedAndANullNameWhenUnset) {
    EXPECT_EQ(WriteRecordJson({"Anna", 2.5}), R"({"Name":"Anna","TypeSpeed":2.5})");
    EXPECT_EQ(WriteRecordJson({"", 2.5}, false), R"({"Name":null,"TypeSpeed":2.5})");
    EXPECT_EQ(WriteRecordJson({std::string("\xff\xfe"), 1}), "{\"Name\":\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"TypeSpeed\":1.0}")
        << "broken UTF-8 is replaced, not thrown";
}

}  // namespace
