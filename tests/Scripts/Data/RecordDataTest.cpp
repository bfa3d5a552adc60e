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

namespace {

std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(BoardReading, TextNestedDeeperThanTheDataFilesLimitIsRefusedWithoutRecursion) {
    // A hundred thousand levels in one record's name: refused as a whole, and read without a deep stack.
    const BoardRead deep = ReadBoard(R"({"a":{"Name":)" + Nested(100000) + R"(,"TypeSpeed":5}})");
    EXPECT_TRUE(deep.records.empty());
    EXPECT_NE(deep.error.find("deeper than 256"), std::string::npos) << deep.error;
    // 256 levels in all are within the limit: the odd member is ignored and the record read.
    const BoardRead within = ReadBoard(R"({"a":{"Name":"A","TypeSpeed":5,"x":)" + Nested(254) + "}}");
    EXPECT_TRUE(within.error.empty()) << within.error;
    ASSERT_EQ(within.records.size(), 1u);
    EXPECT_FALSE(ReadBoard(R"({"a":{"Name":"A","TypeSpeed":5,"x":)" + Nested(255) + "}}").error.empty());
}

TEST(BoardReading, OneBadRecordIsSkippedAloneAndANullNameKeepsItsPlace) {
    const BoardRead read = ReadBoard(R"({
        "huge": {"Name": "Huge", "TypeSpeed": 1e400},
        "lone": {"Name": "\ud800", "TypeSpeed": 6.5},
        "low": {"Name": "x\udc00y", "TypeSpeed": 6.4},
        "text": {"Name": "Text", "TypeSpeed": "6"},
        "deepish": {"Name": ["nested"], "TypeSpeed": 6},
        "nobody": {"Name": null, "TypeSpeed": 6.9},
        "pair": {"Name": "\ud83d\ude00 \u00e9", "TypeSpeed": 5.5},
        "b": {"Name": "B", "TypeSpeed": 4.25, "Extra": {"Name": "\ud800"}},
        "neg": {"Name": "Neg", "TypeSpeed": -1},
        "fast": {"Name": "Fast", "TypeSpeed": 7.5},
        "num": 12
    })");
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.skipped, 8u);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].first, "nobody");
    EXPECT_EQ(read.records[0].second.Name, "") << "a name not set";
    EXPECT_EQ(read.records[1].second.Name, "\xF0\x9F\x98\x80 \xC3\xA9");
    EXPECT_EQ(read.records[2].first, "b");
}

TEST(BoardReading, TextThatIsNotABoardIsAnErrorAndNullIsAnEmptyBoard) {
    for (const char* text : {"[1, 2]", "{broken", "{\"a\": {\"Name\": \"A\", \"TypeSpeed\": 1}", "{} trailing", "", "1e400",
                             "{\"a\": {\"Name\": \"A\", \"TypeSpeed\": 01}}", "{\"a\": {\"Name\": \"A\\q\", \"TypeSpeed\": 1}}"}) {
        const BoardRead read = ReadBoard(text);
        EXPECT_TRUE(read.records.empty()) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
    for (const char* text : {"null", " {} ", "{\n}"}) {
        const BoardRead read = ReadBoard(text);
        EXPECT_TRUE(read.records.empty() && read.error.empty()) << text;
    }
}

TEST(BoardReading, OnlyTheHundredFastestAreKeptAndEqualSpeedsKeepTheirOrder) {
    std::string board = "{";
    for (int i = 0; i < 5000; ++i) {
        if (i) board += ',';
        // Speeds 0.000 to 4.999 in a scrambled order, and every tenth record at 6 (ties).
        const double speed = i % 10 == 0 ? 6.0 : static_cast<double>((i * 7919) % 5000) / 1000;
        board += "\"u" + std::to_string(i) + "\":{\"Name\":\"N" + std::to_string(i) + "\",\"TypeSpeed\":" + std::to_string(speed) + "}";
    }
    board += "}";
    const BoardRead read = ReadBoard(board);
    ASSERT_EQ(read.records.size(), kMaxBoardRecords);
    // The 500 ties at 6 come first, in the order received: the first hundred of them.
    for (std::size_t i = 0; i < read.records.size(); ++i) EXPECT_EQ(read.records[i].first, "u" + std::to_string(i * 10)) << i;
}

}  // namespace
