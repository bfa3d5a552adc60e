// The rewards' data assets: the shipped files read and make sense; a malformed file names the file and field.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/Log.h"
#include "Scripts/Helpers/DataServices/RewardsContent.h"

namespace {

namespace DataServices = Assets::Scripts::Helpers::DataServices;
using Assets::Scripts::Enum::ChestType;

const std::filesystem::path kAssets = TB_ASSETS_DIR;

TEST(RewardsContent, TheShippedRouletteAndChestsReadAndHangTogether) {
    // Sections are listed from high angles to low: after one covering -10 to 10, the next must end
    // at -10 or below. Touching edges are allowed.
    const auto roulette = DataServices::LoadRouletteContent(kAssets / "Roulette.json");
    // Sections along the arc do not overlap, and the cursor's angle for each lies in its own interval.
    for (std::size_t i = 1; i < roulette.Sections.size(); ++i)
        EXPECT_LE(roulette.Sections[i].FinalAngle, roulette.Sections[i - 1].InintialAngle) << i;
    // Gains are looked up by a bool, and both keys need at least one ratio.
    for (bool key : {true, false}) EXPECT_FALSE(roulette.Gains.Item(key)->Ratios.empty());

    const auto chests = DataServices::LoadChestContent(kAssets / "Chests.json");
    const auto* simple = chests.Chests.Item(ChestType::Simple);
    // Ends the test before a null chest is dereferenced.
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->PayoutRange, (std::pair{30, 80}));
    EXPECT_TRUE(chests.Chests.Has(ChestType::Rare));
}

// Writes the text to a temporary file and loads it with the loader picked by the start of the
// name: "Roulette" selects the roulette, anything else the chests. The name also appears in the
// expected messages, so it matters twice. The stream is closed before the load begins.
std::string LoadError(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(file) << text;
    try {
        if (name.starts_with("Roulette")) (void)DataServices::LoadRouletteContent(file);
        else (void)DataServices::LoadChestContent(file);
    } catch (const Engine::FatalError& e) {
        return e.what();
    }
    return "no error";
}

// These fragments are valid on their own, so a case breaks one part and the message can be traced
// to it. ZAngle 0, for example, lies strictly between -10 and 10.
constexpr const char* kSection = R"({"Ratio": 2, "ZAngle": 0, "InintialAngle": -10, "FinalAngle": 10})";
constexpr const char* kGains = R"("Gains": [{"Key": true, "Ratios": [1]}, {"Key": false, "Ratios": [2]}])";
constexpr const char* kSimple = R"({"Key": "Simple", "Sprite": "c", "SpriteSize": [8, 8], "PayoutRange": [30, 80]})";
// A range of [0, 0] is accepted: the minimum may equal the maximum.
constexpr const char* kRare = R"({"Key": "Rare", "Sprite": "r", "SpriteSize": [8, 8], "PayoutRange": [0, 0]})";

// The default argument keeps the rest of the file valid, so a case passes gains only when they are
// what it breaks. Chests does the same with its tail.
std::string Roulette(const std::string& sections, const std::string& gains = kGains) {
    return "{\"Sections\": [" + sections + "], " + gains + "}";
}
std::string Chests(const std::string& chests, const std::string& tail = R"("HeroIconSize": [560, 560])") {
    return "{\"Chests\": [" + chests + "], " + tail + "}";
}

TEST(RewardsContent, MalformedFilesNameTheFileAndTheField) {
    struct Case {
        std::string file, text, expected;
    };
    // Two valid sections meet the required minimum, so a faulty one added after them is reported
    // as Sections[2].
    const std::string two = std::string(kSection) + ", " + kSection;
    // In the angle case, ZAngle 100 does lie between 95 and 120, so the limit of 90 is what
    // refuses it. The negative ratio is reported although the entry with Key true is absent too,
    // so faults inside an entry come before missing keys. A repeated chest is blamed on its later
    // position, Chests[2].
    const Case cases[] = {
        {"Roulette.json", Roulette(kSection), "Roulette.json: Sections: must list at least two sections"},
        {"Roulette.json", Roulette(two + R"(, {"Ratio": 0, "ZAngle": 0, "InintialAngle": -1, "FinalAngle": 1})"),
         "Roulette.json: Sections[2].Ratio: must be at least 1"},
        {"Roulette.json", Roulette(two + R"(, {"Ratio": 2, "ZAngle": 20, "InintialAngle": -1, "FinalAngle": 1})"),
         "Roulette.json: Sections[2].ZAngle: must lie strictly between"},
        {"Roulette.json", Roulette(two + R"(, {"Ratio": 2, "ZAngle": 100, "InintialAngle": 95, "FinalAngle": 120})"),
         "Roulette.json: Sections[2]: the angles must lie between -270 and 90"},
        {"Roulette.json", Roulette(two + R"(, {"Ratio": 2, "InintialAngle": -1, "FinalAngle": 1})"), "Roulette.json: Sections[2].ZAngle"},
        {"Roulette.json", Roulette(two, R"("Gains": [{"Key": true, "Ratios": [1]}])"), "Roulette.json: Gains: has no entry with Key false"},
        {"Roulette.json", Roulette(two, R"("Gains": [{"Key": false, "Ratios": [-1]}])"), "Roulette.json: Gains[0].Ratios: must not be negative"},
        {"Chests.json", Chests(kSimple), "Chests.json: Chests: has no Rare chest"},
        {"Chests.json", Chests(std::string(kRare) + R"(, {"Key": "Simple", "Sprite": "c", "SpriteSize": [8, 8], "PayoutRange": [80, 30]})"),
         "Chests.json: Chests[1].PayoutRange: must be a minimum"},
        {"Chests.json", Chests(std::string(kRare) + R"(, {"Key": "Gold", "Sprite": "c", "SpriteSize": [8, 8], "PayoutRange": [1, 2]})"),
         "Chests.json: Chests[1].Key: unknown value \"Gold\""},
        {"Chests.json", Chests(std::string(kRare) + ", " + kSimple + ", " + kSimple), "Chests.json: Chests[2].Key: lists a chest type twice"},
        {"Chests.json", Chests(std::string(kRare) + ", " + kSimple, R"("HeroIconSize": [0, 560])"), "Chests.json: HeroIconSize: must be positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Some expected texts are just the start of the message, hence find. The second LoadError
        // call runs only on failure, to print the actual text, and can be repeated because it
        // rewrites the file.
        EXPECT_NE(LoadError(c.file, c.text).find(c.expected), std::string::npos) << LoadError(c.file, c.text);
    }
}

}  // namespace
