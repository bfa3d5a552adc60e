/*
 * Checks saving and loading of records, first in memory and then in encrypted files. SaveRecord
 * and LoadRecord convert between a struct and JSON on top of a serializer, and LoadRecord returns
 * the caller's default when no usable record comes back. A record that is read but found bad is
 * set aside, which frees its identifier for a new save; a file that cannot be read at all stays
 * where it is and blocks saving. The damage cases start from one good file, spoil its bytes and
 * check the result, the log and the copy kept on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Log.h"
#include "Engine/Storage/SaveSerializer.h"
#include "StorageTestDir.h"

namespace {

struct Sample {
    std::string name;
    int coins = 0;
};
// The JSON library finds to_json and from_json by argument-dependent lookup, so they must stay in
// the same namespace as the struct.
void to_json(nlohmann::json& j, const Sample& s) { j = {{"name", s.name}, {"coins", s.coins}}; }
// at() throws when a key is missing and get_to throws when the type is wrong, which is how a
// record that does not fit is noticed.
void from_json(const nlohmann::json& j, Sample& s) {
    j.at("name").get_to(s.name);
    j.at("coins").get_to(s.coins);
}

TEST(MemorySaveSerializer, RecordRoundTripAndDefaults) {
    Engine::MemorySaveSerializer saves;
    EXPECT_FALSE(saves.Exists("playerData"));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    ASSERT_TRUE(Engine::SaveRecord(saves, "playerData", Sample{"Ann", 40}));
    EXPECT_TRUE(saves.Exists("playerData"));
    const Sample back = Engine::LoadRecord(saves, "playerData", Sample{});
    EXPECT_EQ(back.name, "Ann");
    EXPECT_EQ(back.coins, 40);
}

// Covers two failures: content that cannot be read as a record, and valid JSON that does not fit
// Sample. Both give the default and move the content to the set-aside list in order, so index 1 is
// the second one, unaltered.
TEST(MemorySaveSerializer, UnreadableOrUnfittingRecordIsSetAsideAndGivesDefault) {
    Engine::LogCapture log;
    Engine::MemorySaveSerializer saves;
    saves.StoreUnreadable("playerData");
    EXPECT_TRUE(saves.Exists("playerData"));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    EXPECT_FALSE(saves.Exists("playerData"));
    EXPECT_EQ(saves.SetAsideRecords().size(), 1u);

    // Goes through Save instead of SaveRecord, as Sample could not produce a number for its name.
    ASSERT_TRUE(saves.Save("playerData", nlohmann::json{{"name", 5}}));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample{"def", 1}).name, "def");
    EXPECT_TRUE(log.Contains("playerData", Engine::LogLevel::Error));
    ASSERT_EQ(saves.SetAsideRecords().size(), 2u);
    EXPECT_EQ(saves.SetAsideRecords()[1], (nlohmann::json{{"name", 5}}));
}

using Engine::EncryptedFileSaveSerializer;
using Engine::LogLevel;
using StorageTest::ReadBytes;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

constexpr const char* kPassword = "test-only password 7f3a";

// Mixes non-ASCII text, whole and fractional numbers and a list; 3.25 is exact in binary, so whole
// records can be compared.
const nlohmann::json kRecord = {{"Name", "Аня"}, {"Coins", 120}, {"Speed", 3.25}, {"Heroes", {1, 5, 49}}};

TEST(EncryptedFileSaveSerializer, RecordsRoundTripAcrossInstancesAndAreNotReadableText) {
    TempDir dir;
    {
        // The data folder does not exist yet; the first successful Save has to create it.
        EncryptedFileSaveSerializer saves(dir / "data", kPassword);
        EXPECT_FALSE(saves.Exists("playerData"));
        EXPECT_EQ(saves.Load("playerData"), std::nullopt);
        ASSERT_TRUE(saves.Save("playerData", kRecord));
        ASSERT_TRUE(saves.Save("other", nlohmann::json{{"n", 1}}));
        EXPECT_TRUE(saves.Exists("playerData"));
        EXPECT_EQ(saves.Load("playerData"), kRecord);
    }
    EncryptedFileSaveSerializer saves(dir / "data", kPassword);
    EXPECT_EQ(saves.Load("playerData"), kRecord);
    EXPECT_EQ(saves.Load("other"), (nlohmann::json{{"n", 1}}));
    const std::string bytes = ReadBytes(saves.FileFor("playerData"));
    // A key name would be visible in plain JSON, so its absence shows that the content is not
    // stored as text.
    EXPECT_EQ(bytes.find("Coins"), std::string::npos);
    EXPECT_EQ(bytes.find(kPassword), std::string::npos);
    // Two writes of the same record differ (fresh nonce), and replacing works.
    ASSERT_TRUE(saves.Save("playerData", kRecord));
    EXPECT_NE(ReadBytes(saves.FileFor("playerData")), bytes);
    ASSERT_TRUE(saves.Save("playerData", nlohmann::json{{"Coins", 0}}));
    EXPECT_EQ(saves.Load("playerData"), (nlohmann::json{{"Coins", 0}}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data"});
}

TEST(EncryptedFileSaveSerializer, InvalidIdentifiersAreRefused) {
    TempDir dir;
    EncryptedFileSaveSerializer saves(dir.Path(), kPassword);
    Engine::LogCapture log;
    // Identifiers become file names. The list tries an empty name, a way out of the folder, a
    // separator, a hidden file, a space and a control character.
    for (const char* id : {"", "../escape", "a/b", ".hidden", "spa ce", "nul\x01"}) {
        EXPECT_FALSE(saves.Save(id, kRecord)) << id;
        EXPECT_EQ(saves.Load(id), std::nullopt) << id;
        EXPECT_FALSE(saves.Exists(id)) << id;
    }
    // The longest accepted identifier has 64 characters; both sides of the limit are checked.
    EXPECT_FALSE(saves.Save(std::string(65, 'a'), kRecord));
    EXPECT_TRUE(saves.Save(std::string(64, 'a'), kRecord));
    EXPECT_TRUE(log.Contains("not a valid save identifier", LogLevel::Error));
    // Only the accepted identifier left a file in the folder, so a refusal happens before anything
    // is written there.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{std::string(64, 'a') + ".save"});
}

struct Sample2 {
    int coins = 0;
};
void to_json(nlohmann::json& j, const Sample2& s) { j = {{"coins", s.coins}}; }
void from_json(const nlohmann::json& j, Sample2& s) { j.at("coins").get_to(s.coins); }

// How a good save file is spoiled; each case must give the default, log, and keep the old bytes aside.
struct DamageCase {
    const char* name;
    // Gets the bytes of the good file and returns those to put in its place; some cases ignore the
    // argument and build a file of their own. Being a plain function pointer, it accepts only
    // lambdas without captures.
    std::string (*spoil)(const std::string& good);
    const char* reason;  // a fragment of the log line
};

class EncryptedSaveDamage : public ::testing::TestWithParam<DamageCase> {};

// Three different numbers show where a record came from: 77 is in the file before it is spoiled, 5
// is the default and 6 is saved afterwards. Reading 5 therefore means that nothing of the old
// record got through, and reading 6 that the new file works beside the damaged one.
TEST_P(EncryptedSaveDamage, GivesTheDefaultKeepsTheFileAsideAndNextSaveStartsAfresh) {
    TempDir dir;
    const std::string good = [&] {
        EncryptedFileSaveSerializer writer(dir.Path(), kPassword);
        EXPECT_TRUE(Engine::SaveRecord(writer, "playerData", Sample2{77}));
        return ReadBytes(writer.FileFor("playerData"));
    }();
    const std::string bad = GetParam().spoil(good);
    WriteBytes(dir / "playerData.save", bad);

    // A new serializer, so nothing the writer kept in memory can help to read the file.
    EncryptedFileSaveSerializer saves(dir.Path(), kPassword);
    ASSERT_TRUE(saves.Exists("playerData"));
    Engine::LogCapture log;
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample2{5}).coins, 5);
    EXPECT_TRUE(log.Contains("save \"playerData\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains(GetParam().reason, LogLevel::Error)) << "log lacks: " << GetParam().reason;
    EXPECT_TRUE(log.Contains("playerData.save.damaged-1", LogLevel::Error));
    // Every log line is searched, because error messages must not give away the password.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kPassword), std::string::npos);
    EXPECT_FALSE(saves.Exists("playerData"));
    EXPECT_EQ(ReadBytes(dir / "playerData.save.damaged-1"), bad) << "the old file is still on disk";

    ASSERT_TRUE(Engine::SaveRecord(saves, "playerData", Sample2{6}));
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample2{}).coins, 6);
    EXPECT_EQ(ReadBytes(dir / "playerData.save.damaged-1"), bad);
}

// A file that cannot be read is not known to be bad: it stays where it is and is not saved over this run.
// (A folder in the file's place stands in for permissions or an I/O error: tests may run as root.)
TEST(EncryptedFileSaveSerializer, AFileThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    TempDir dir;
    std::filesystem::create_directory(dir / "playerData.save");
    WriteBytes(dir / "playerData.save" / "inside", "the player's");

    EncryptedFileSaveSerializer saves(dir.Path(), kPassword);
    ASSERT_TRUE(saves.Exists("playerData"));
    Engine::LogCapture log;
    EXPECT_EQ(Engine::LoadRecord(saves, "playerData", Sample2{5}).coins, 5);
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"playerData.save"}) << "nothing renamed";
    EXPECT_TRUE(saves.Exists("playerData"));

    // Uses the same serializer that failed to read the file. Refusing here keeps the default,
    // which the game would now be playing with, from replacing data that may be good.
    EXPECT_FALSE(Engine::SaveRecord(saves, "playerData", Sample2{6}));
    EXPECT_TRUE(log.Contains("not saved", LogLevel::Error));
    EXPECT_EQ(ReadBytes(dir / "playerData.save" / "inside"), "the player's");
    // Other identifiers are saved as usual.
    EXPECT_TRUE(Engine::SaveRecord(saves, "other", Sample2{6}));
}

// Flips a single bit, so the byte is sure to change: 0x61 becomes 0x41, and flipping again
// restores it. The position counts from 0 and must be below the size.
std::string FlipByte(const std::string& good, std::size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x20);
    return s;
}

// Writes the same record under the same identifier in a folder of its own, so the password is the
// only input that differs. The bytes are read before the local folder and writer are destroyed.
std::string WrongPassword(const std::string&) {
    TempDir other;
    EncryptedFileSaveSerializer writer(other.Path(), "another password");
    EXPECT_TRUE(Engine::SaveRecord(writer, "playerData", Sample2{77}));
    return ReadBytes(writer.FileFor("playerData"));
}

// The password is right and the file is intact, but it was written for another identifier. Loading
// it as playerData must fail, so one save cannot pass for another by being renamed.
std::string OtherIdentifier(const std::string&) {
    TempDir other;
    EncryptedFileSaveSerializer writer(other.Path(), kPassword);
    EXPECT_TRUE(Engine::SaveRecord(writer, "settingsCopy", Sample2{77}));
    return ReadBytes(writer.FileFor("settingsCopy"));
}

std::string NotARecord(const std::string&) {
    // Sealed correctly, but the content does not fit the record type.
    TempDir other;
    EncryptedFileSaveSerializer writer(other.Path(), kPassword);
    // Saves raw JSON, since SaveRecord with Sample2 could only write a number.
    EXPECT_TRUE(writer.Save("playerData", nlohmann::json{{"coins", "many"}}));
    return ReadBytes(writer.FileFor("playerData"));
}

std::string NestedTooDeeply(const std::string&) {
    // Sealed correctly, but nested far beyond what a record needs (a hostile file could go on for ever).
    nlohmann::json deep = nlohmann::json::array();
    // Each pass wraps the value in one more list: it starts as one empty list and ends 1001 lists
    // deep. Moving avoids copying the growing nest every time.
    for (int i = 0; i < 1000; ++i) deep = nlohmann::json::array({std::move(deep)});
    TempDir other;
    EncryptedFileSaveSerializer writer(other.Path(), kPassword);
    EXPECT_TRUE(writer.Save("playerData", nlohmann::json{{"coins", std::move(deep)}}));
    return ReadBytes(writer.FileFor("playerData"));
}

// As long as the good file, so the length cannot be what gives it away.
std::string RandomBytes(const std::string& good) {
    std::string bytes;
    std::uint32_t x = 99;
    for (std::size_t i = 0; i < good.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        bytes.push_back(static_cast<char>(x >> 24));
    }
    return bytes;
}

// The expected fragments pin which check refuses the file. A file of 20 bytes ends inside the
// header and is "truncated", while one that lacks just its last byte still has a full header and
// is reported as "damaged". Offsets 4 and 8 hit the version and the salt; size - 20 lies near the
// end. A changed salt must not be mistaken for a wrong password, which has its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncryptedSaveDamage,
    ::testing::Values(
        DamageCase{"Empty", [](const std::string&) { return std::string(); }, "truncated"},
        DamageCase{"TruncatedHeader", [](const std::string& g) { return g.substr(0, 20); }, "truncated"},
        DamageCase{"TruncatedBody", [](const std::string& g) { return g.substr(0, g.size() - 1); }, "damaged"},
        DamageCase{"RandomBytes", RandomBytes, "not a save file"},
        DamageCase{"UnknownVersion", [](const std::string& g) { return FlipByte(g, 4); }, "format version"},
        DamageCase{"SaltChanged", [](const std::string& g) { return FlipByte(g, 8); }, "damaged"},
        DamageCase{"BodyChanged", [](const std::string& g) { return FlipByte(g, g.size() - 20); }, "damaged"},
        DamageCase{"WrongPassword", WrongPassword, "another password"},
        DamageCase{"CopiedFromAnotherIdentifier", OtherIdentifier, "damaged"},
        DamageCase{"RecordOfTheWrongShape", NotARecord, "does not fit"},
        DamageCase{"NestedTooDeeply", NestedTooDeeply, "nests too deeply"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
