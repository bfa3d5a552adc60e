/*
 * Checks the preference stores: one shared contract run against the memory and the file store,
 * then the file store's own rules for reloading, writing and damaged input. A store reads its file
 * when it is constructed and writes on Save, so the tests build a second store on the same path to
 * see what really reached the disk. Log captures are opened before the step whose messages matter.
 * Folder listings show whether a file was set aside.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Log.h"
#include "Engine/Storage/PreferenceStore.h"
#include "StorageTestDir.h"

namespace {

using Engine::FilePreferenceStore;
using Engine::LogLevel;
using StorageTest::ReadBytes;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

// Both stores answer the same way; the file store also after a reload.
template <class Factory>
class PreferenceStoreContract : public ::testing::Test {};

// Each factory owns its store and hands it out through the interface, so the typed tests cannot
// depend on which store they got.
struct MemoryFactory {
    Engine::MemoryPreferenceStore store;
    Engine::IPreferenceStore& Get() { return store; }
};
struct FileFactory {
    TempDir dir;
    // Must stay below dir: members are initialized in declaration order and this initializer uses
    // dir. Destruction runs the other way, so the store goes before its folder.
    FilePreferenceStore store{dir / "prefs.json"};
    Engine::IPreferenceStore& Get() { return store; }
};
using Factories = ::testing::Types<MemoryFactory, FileFactory>;
TYPED_TEST_SUITE(PreferenceStoreContract, Factories);

// A fresh factory per test gives an empty store. 0.25 is exact in binary, so comparing floats with
// EXPECT_EQ is sound here.
TYPED_TEST(PreferenceStoreContract, TypedPerKeyWithDefaults) {
    TypeParam factory;
    Engine::IPreferenceStore& prefs = factory.Get();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", 7), 7);
    prefs.SetInt("a", 3);
    prefs.SetFloat("b", 0.25f);
    prefs.SetString("c", "text");
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a"), 3);
    EXPECT_EQ(prefs.GetFloat("b"), 0.25f);
    EXPECT_EQ(prefs.GetString("c"), "text");
    // The store never converts: a key read as another type gives the default.
    EXPECT_EQ(prefs.GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetInt("b", -1), -1);
    EXPECT_EQ(prefs.GetString("a", "d"), "d");
    // Setting another type replaces the value.
    prefs.SetString("a", "now text");
    EXPECT_EQ(prefs.GetInt("a", 9), 9);
    EXPECT_EQ(prefs.GetString("a"), "now text");
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    // "a" is already gone, so this has "b" and "c" left to remove.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

// The first store is destroyed before the second is built, so each value below can only come from
// the file. The keys cover what a text format could lose: the type of a number, the smallest int,
// float digits, non-ASCII text and text made of digits.
TEST(FilePreferenceStore, ValuesAndTheirTypesSurviveAReload) {
    TempDir dir;
    const auto file = dir / "sub" / "prefs.json";  // the folder is created on the first Save
    {
        FilePreferenceStore prefs(file);
        prefs.SetInt("MechanicsProgress", 12);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("MechanicsAverageSpeed_KeyDash", 3.1f);
        prefs.SetFloat("whole", 2.0f);  // an integral number stays a number
        prefs.SetFloat("tiny", 1e-30f);
        prefs.SetString("CurrentLanguage", "Русский");
        prefs.SetString("RewardAdsCountPerDayTime", "1767225600");
        prefs.SetString("empty", "");
        prefs.Save();
    }
    FilePreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("MechanicsProgress"), 12);
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
    // 3.1 has no exact binary form, so equality holds only if enough digits were written to get
    // the same float back.
    EXPECT_EQ(prefs.GetFloat("MechanicsAverageSpeed_KeyDash"), 3.1f);
    EXPECT_EQ(prefs.GetFloat("whole", -1), 2.0f);
    // Had 2.0 been written as a plain 2, it would come back as an int, and this read would give 2
    // instead of the default.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(prefs.GetString("CurrentLanguage"), "Русский");
    EXPECT_EQ(prefs.GetString("RewardAdsCountPerDayTime"), "1767225600");
    EXPECT_EQ(prefs.GetInt("RewardAdsCountPerDayTime", -1), -1);
    // HasKey tells a stored empty text from a key that was lost.
    EXPECT_TRUE(prefs.HasKey("empty"));
}

// A number that the file cannot hold (NaN, infinity) is refused and the key keeps its value; stored, it would
// come back as a damaged entry at every start.
TEST(FilePreferenceStore, NumbersThatAreNotFiniteAreRefused) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    {
        FilePreferenceStore prefs(file);
        prefs.SetFloat("speed", 2.5f);
        // Opened after the valid set, so the error found below belongs to the refused ones.
        Engine::LogCapture log;
        prefs.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("other", std::numeric_limits<float>::infinity());
        EXPECT_TRUE(log.Contains("\"speed\"", LogLevel::Error));
        EXPECT_EQ(prefs.GetFloat("speed"), 2.5f);
        EXPECT_FALSE(prefs.HasKey("other"));
        prefs.Save();
    }
    // A clean log and no damaged copy in the folder show that the refused numbers never reached
    // the file.
    Engine::LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetFloat("speed"), 2.5f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST(FilePreferenceStore, WritesOnlyWhenSomethingChanged) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    FilePreferenceStore prefs(file);
    prefs.Save();
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing set, nothing written";
    prefs.SetInt("a", 1);
    prefs.Save();
    ASSERT_TRUE(std::filesystem::exists(file));
    // Changes the file behind the store's back. The store still holds a = 1 in memory, so any
    // write by the next Save would wipe out the marker.
    WriteBytes(file, FilePreferenceStore::Encode({{"marker", 5}}));
    prefs.SetInt("a", 1);  // the same value: no change
    prefs.Save();
    EXPECT_EQ(FilePreferenceStore(file).GetInt("marker"), 5);
    // This does change the store, as "a" was still set, so the following Save must write and the
    // marker disappears.
    prefs.DeleteAll();
    prefs.Save();
    EXPECT_FALSE(FilePreferenceStore(file).HasKey("marker"));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"}) << "no temporary left behind";
}

// The bytes are a std::string rather than a C string because random content may include zero
// bytes.
struct GarbageCase {
    const char* name;
    std::string bytes;
};

class FilePreferenceStoreGarbage : public ::testing::TestWithParam<GarbageCase> {};

// Damage is handled while the store is being constructed: by the first listing the file has been
// renamed, not copied, and no new one exists. The new file appears only with the Save further
// down.
TEST_P(FilePreferenceStoreGarbage, GivesDefaultsKeepsTheFileAsideAndSavesAfresh) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    WriteBytes(file, GetParam().bytes);
    Engine::LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("SoundSetting"));
    EXPECT_EQ(prefs.GetInt("SoundSetting", 1), 1);
    EXPECT_TRUE(log.Contains("prefs.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("defaults are used", LogLevel::Error));
    ASSERT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json.damaged-1"});
    EXPECT_EQ(ReadBytes(dir / "prefs.json.damaged-1"), GetParam().bytes);

    // Stores 0 while the reads use a default of 1, so getting 0 back proves that it came from the
    // new file.
    prefs.SetInt("SoundSetting", 0);
    prefs.Save();
    EXPECT_EQ(FilePreferenceStore(file).GetInt("SoundSetting", 1), 0);
    EXPECT_EQ(ReadBytes(dir / "prefs.json.damaged-1"), GetParam().bytes);
}

// Gives the same 300 bytes on every run. The unsigned 32-bit arithmetic wraps by definition, and
// the top byte is taken because the low bits of such a generator repeat quickly.
std::string RandomBytes() {
    std::string bytes;
    std::uint32_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes.push_back(static_cast<char>(x >> 24));
    }
    return bytes;
}

// The first three inputs are not complete JSON; the others parse but have the wrong shape.
// FormatAList holds the right name inside a list, so the format must be checked for its type
// before it is compared. The lambda turns each name into a test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePreferenceStoreGarbage,
    ::testing::Values(GarbageCase{"Empty", ""}, GarbageCase{"RandomBytes", RandomBytes()},
                      GarbageCase{"Truncated", FilePreferenceStore::Encode({{"a", 1}, {"b", "x"}}).substr(0, 30)},
                      GarbageCase{"NotAnObject", "[1, 2, 3]"},
                      GarbageCase{"ForeignFormat", R"({"format": "other", "values": {"a": 1}})"},
                      GarbageCase{"ValuesNotAnObject", R"({"format": "typebattle-preferences", "values": 4})"},
                      GarbageCase{"FormatANumber", R"({"format": 7, "values": {"a": 1}})"},
                      GarbageCase{"FormatNull", R"({"format": null, "values": {"a": 1}})"},
                      GarbageCase{"FormatAList", R"({"format": ["typebattle-preferences"], "values": {}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePreferenceStore, BadEntriesAreSkippedTheRestKeptAndTheOldFileKeptAside) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    const std::string text = R"({"format": "typebattle-preferences", "version": 1, "values": {
        "good": 4, "list": [1], "big": 99999999999, "wraps": 18446744073709551615, "huge": 1e300, "off": null, "name": "Ann"}})";
    // Each bad entry fails in its own way: 99999999999 is above the int limit of 2147483647,
    // 18446744073709551615 would turn into -1 if cut down to an int, 1e300 is beyond the float
    // range, and a list or null is no preference type.
    WriteBytes(file, text);
    Engine::LogCapture log;
    FilePreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("good"), 4);
    EXPECT_EQ(prefs.GetString("name"), "Ann");
    for (const char* bad : {"list", "big", "wraps", "huge", "off"}) {
        EXPECT_FALSE(prefs.HasKey(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\"", LogLevel::Error)) << bad;
    }
    EXPECT_EQ(ReadBytes(dir / "prefs.json.damaged-1"), text);
    // Written back at once, not at the next Save: a kill before the quit must not lose them.
    EXPECT_EQ(FilePreferenceStore(file).GetInt("good"), 4);
    EXPECT_EQ(FilePreferenceStore(file).GetString("name"), "Ann");
}

}  // namespace
