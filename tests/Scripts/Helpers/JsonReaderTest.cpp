/*
 * Runs JsonReader over parsed JSON and checks both the typed values it returns and the text of the
 * Engine::FatalError it throws on bad input. ErrorOf turns that exception into a string, so
 * failure cases can be listed as plain data next to their messages. Field tests build the reader
 * from in-memory JSON under an invented file name; the nesting and missing-file tests go through
 * FromFile, since there the file itself is at fault.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Storage/JsonText.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "../../Engine/StorageTestDir.h"

namespace {

using Assets::Scripts::Enum::PersonType;
using Assets::Scripts::Helpers::DataServices::JsonReader;

// The marker "no error" makes a comparison with an expected message fail when nothing was thrown.
// Other exception types pass through and fail the calling test.
std::string ErrorOf(auto&& read) {
    try {
        read();
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonReader, ReadsTypedFieldsAndEnumNames) {
    const JsonReader reader("Test.json", nlohmann::json::parse(
        R"({"Price": 150, "Speed": 1.5, "On": true, "Name": "Vorrik", "Hero": "BearBlue",
            "Order": [2, 0], "Items": [{"Key": "Cop"}]})"));
    EXPECT_EQ(reader.Int("Price"), 150);
    EXPECT_FLOAT_EQ(reader.Float("Speed"), 1.5f);
    EXPECT_TRUE(reader.Bool("On"));
    EXPECT_EQ(reader.String("Name"), "Vorrik");
    EXPECT_EQ(reader.Enum<PersonType>("Hero"), PersonType::BearBlue);
    EXPECT_EQ(reader.Ints("Order"), (std::vector<int>{2, 0}));
    EXPECT_EQ(reader.Array("Items").at(0).Enum<PersonType>("Key"), PersonType::Cop);
}

// Every malformed field is reported with the file and the field's full path.
TEST(JsonReader, MalformedFieldsNameTheFileAndTheField) {
    // Big exceeds a 32-bit int (2147483647) but fits in 64 bits, while Wraps and the element of
    // Wide are 2^64 - 1, which would turn into -1 if read as a signed 64-bit number.
    const JsonReader reader("Heroes.json", nlohmann::json::parse(
        R"({"Items": [{"Price": "cheap", "Key": "Bearbrown", "Big": 99999999999,
                      "Wraps": 18446744073709551615}], "Flag": 1, "Order": [1, "x"], "Wide": [18446744073709551615]})"));
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // The path grows as readers are chained: Array("Items").at(0) gives Items[0], and Int("Price")
    // adds .Price. A bad element inside Ints is named by its index, as in Order[1].
    const Case cases[] = {
        {[&] { (void)reader.Array("Items").at(0).Int("Price"); }, "Heroes.json: Items[0].Price: must be an integer"},
        {[&] { (void)reader.Array("Items").at(0).Enum<PersonType>("Key"); },
         "Heroes.json: Items[0].Key: unknown value \"Bearbrown\""},
        {[&] { (void)reader.Array("Items").at(0).Int("Big"); }, "Heroes.json: Items[0].Big: is out of range"},
        // Above the signed 64-bit range: must not wrap round into a small number.
        {[&] { (void)reader.Array("Items").at(0).Int("Wraps"); }, "Heroes.json: Items[0].Wraps: is out of range"},
        {[&] { (void)reader.Ints("Wide"); }, "Heroes.json: Wide[0]: is out of range"},
        {[&] { (void)reader.Array("Items").at(0).Int("Rarity"); }, "Heroes.json: Items[0].Rarity: is missing"},
        {[&] { (void)reader.Bool("Flag"); }, "Heroes.json: Flag: must be true or false"},
        {[&] { (void)reader.Array("Flag"); }, "Heroes.json: Flag: must be a list"},
        {[&] { (void)reader.Ints("Order"); }, "Heroes.json: Order[1]: must be an integer"},
        {[&] { (void)JsonReader("Top.json", nlohmann::json::array()).Int("Price"); },
         "Top.json: (top level): must be an object"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
}

// Reading a deeply nested value recurses once per level: such a file is refused before it is parsed, naming it.
TEST(JsonReader, AFileNestedTooDeeplyIsFatalNamingTheFile) {
    StorageTest::TempDir dir;
    const std::size_t levels = 100000;
    // Equal runs of opening and closing brackets are valid JSON, so depth is the one reason to
    // refuse this file.
    StorageTest::WriteBytes(dir / "Deep.json", std::string(levels, '[') + std::string(levels, ']'));
    const std::string error = ErrorOf([&] { (void)JsonReader::FromFile(dir / "Deep.json"); });
    EXPECT_NE(error.find("Deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nests deeper than"), std::string::npos) << error;

    // At the limit, and with brackets inside texts, a file still reads.
    const auto limit = static_cast<std::size_t>(Engine::kMaxJsonDepth);
    StorageTest::WriteBytes(dir / "AtLimit.json", std::string(limit, '[') + std::string(limit, ']'));
    EXPECT_EQ(ErrorOf([&] { (void)JsonReader::FromFile(dir / "AtLimit.json"); }), "no error");
    // Brackets inside a string add no depth. The escaped quote before the last brace must not end
    // the string early, or that brace would be counted as nesting.
    StorageTest::WriteBytes(dir / "Text.json", R"({"Name": ")" + std::string(levels, '[') + R"(\"{"})");
    EXPECT_EQ(JsonReader::FromFile(dir / "Text.json").String("Name"), std::string(levels, '[') + "\"{");
}

TEST(JsonReader, MissingOrUnparsableFileIsFatal) {
    EXPECT_NE(ErrorOf([] { (void)JsonReader::FromFile("/nonexistent/Nothing.json"); }).find("Nothing.json"),
              std::string::npos);
}

}  // namespace
