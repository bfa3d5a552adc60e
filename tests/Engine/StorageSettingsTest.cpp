/*
 * Checks how settings are read from the shipped file with the player's file laid over it, and how
 * the user folders are found. The two files are treated differently: a bad value in the player's
 * file is logged and the shipped one used, while a bad value in the shipped file throws
 * FatalError, as there is nothing left to fall back on. Most tests pass JSON directly, with file
 * names that serve only for the messages. The folder tests pass in their own environment, so the
 * machine's variables play no part.
 */
#include <gtest/gtest.h>

#include <map>

#include "Engine/Log.h"
#include "Engine/Storage/Settings.h"
#include "Engine/Storage/UserPaths.h"
#include "StorageTestDir.h"

namespace {

using Engine::FatalError;
using Engine::LogLevel;
using Engine::Settings;
using nlohmann::json;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

// Holds one key of each readable type; the numbers differ from the overrides in the tests, so a
// result shows which file it came from.
const json kAssets = {{"saveEncodingPassword", "from assets"}, {"count", 3}, {"ratio", 0.5}, {"flag", true}};

// Merging goes key by key: count is 9 from the player's file, ratio is still 0.5 from the shipped
// one, and extra exists only in the player's. A key that neither file has gives nullopt, not an
// error.
TEST(Settings, UserFileOverridesKeyByKey) {
    const Settings settings(kAssets, "assets/settings.json", json{{"count", 9}, {"extra", "mine"}}, "user.json");
    EXPECT_EQ(settings.GetString("saveEncodingPassword"), "from assets");
    EXPECT_EQ(settings.GetInt("count"), 9);
    EXPECT_EQ(settings.GetFloat("ratio"), 0.5f);
    EXPECT_EQ(settings.GetFloat("count"), 9.0f);  // a whole number is also a number
    EXPECT_EQ(settings.GetBool("flag"), true);
    EXPECT_EQ(settings.GetString("extra"), "mine");
    EXPECT_EQ(settings.GetString("missing"), std::nullopt);
    EXPECT_EQ(settings.RequireString("saveEncodingPassword"), "from assets");
}

TEST(Settings, WrongTypeInTheUserFileIsLoggedAndTheAssetsValueUsed) {
    Engine::LogCapture log;
    // 1e300 is a valid JSON number but far above the largest float, about 3.4e38, so it counts as
    // a wrong type and is not turned into infinity.
    const Settings settings(kAssets, "assets/settings.json", json{{"saveEncodingPassword", 12}, {"ratio", 1e300}},
                            "user.json");
    EXPECT_EQ(settings.GetString("saveEncodingPassword"), "from assets");
    EXPECT_TRUE(log.Contains("user.json: \"saveEncodingPassword\" should be a text", LogLevel::Error));
    EXPECT_EQ(settings.GetFloat("ratio"), 0.5f);  // beyond the float range
    EXPECT_TRUE(log.Contains("user.json: \"ratio\" should be a number", LogLevel::Error));
    // The 12 is the rejected value from above. Messages name the file and key only, as the value
    // could be a password.
    EXPECT_FALSE(log.Contains("12"));  // values are never logged
}

// The password the game cannot do without: a bad value of the player's is refused naming the player's file,
// whether it is empty or not a text, and the shipped one is used.
TEST(Settings, ARequiredTextThatIsEmptyOrNotATextInTheUserFileFallsBackNamingThatFile) {
    for (const json& bad : {json(""), json(12), json(nullptr)}) {
        // A new capture for each value, so a message from an earlier round cannot satisfy this
        // one.
        Engine::LogCapture log;
        const Settings settings(kAssets, "assets/settings.json", json{{"saveEncodingPassword", bad}},
                                "/home/ann/.config/typebattle/settings.json");
        EXPECT_EQ(settings.RequireString("saveEncodingPassword"), "from assets") << bad;
        EXPECT_TRUE(log.Contains("/home/ann/.config/typebattle/settings.json: \"saveEncodingPassword\" should be",
                                 LogLevel::Error)) << bad;
        // The player's path also ends in settings.json but not in assets/settings.json, so this
        // search matches only the shipped name.
        EXPECT_FALSE(log.Contains("assets/settings.json")) << bad;
    }
    // Empty in the shipped file as well: that file is the one named.
    try {
        (void)Settings(json{{"saveEncodingPassword", ""}}, "assets/settings.json", json{{"saveEncodingPassword", ""}},
                       "user.json")
            .RequireString("saveEncodingPassword");
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("settings assets/settings.json: \"saveEncodingPassword\""),
                  std::string::npos) << e.what();
    }
}

TEST(Settings, WrongTypeInTheAssetsFileIsFatalAndNamesFileAndKey) {
    // Construction succeeds even though the reads below fail: a value's type is checked when it is
    // asked for, not when the file is loaded.
    const Settings settings(kAssets, "assets/settings.json");
    // Runs one read and returns the error text, or "no error" if it did not throw, so a single
    // comparison checks both that it fails and what it says.
    const auto message = [&](auto read) -> std::string {
        try {
            read();
        } catch (const FatalError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { (void)settings.GetInt("saveEncodingPassword"); }),
              "settings assets/settings.json: \"saveEncodingPassword\" should be a whole number");
    EXPECT_EQ(message([&] { (void)settings.GetInt("ratio"); }),
              "settings assets/settings.json: \"ratio\" should be a whole number");
    EXPECT_EQ(message([&] { (void)settings.GetString("flag"); }),
              "settings assets/settings.json: \"flag\" should be a text");
    EXPECT_EQ(message([&] { (void)settings.GetBool("count"); }),
              "settings assets/settings.json: \"count\" should be true or false");
    EXPECT_EQ(message([&] { (void)settings.RequireString("missing"); }),
              "settings assets/settings.json: \"missing\" is missing or empty");
    // 5000000000 is whole but above the int limit of 2147483647, so it must be refused, not cut
    // down.
    EXPECT_EQ(message([&] { (void)Settings(json{{"n", 5000000000LL}}, "a.json").GetInt("n"); }),
              "settings a.json: \"n\" should be a whole number");
    // The largest unsigned 64-bit number would become -1 if narrowed, so a range check done after
    // the conversion would miss it.
    EXPECT_EQ(message([&] { (void)Settings(json{{"n", 18446744073709551615ULL}}, "a.json").GetInt("n"); }),
              "settings a.json: \"n\" should be a whole number");
    // The negative side of the float range: -1e39 lies below about -3.4e38.
    EXPECT_EQ(message([&] { (void)Settings(json{{"x", -1e39}}, "a.json").GetFloat("x"); }),
              "settings a.json: \"x\" should be a number");
}

TEST(Settings, FilesOnDisk) {
    TempDir dir;
    const auto assets = dir / "settings.json";
    const auto user = dir / "user" / "settings.json";
    WriteBytes(assets, kAssets.dump());
    EXPECT_EQ(Settings(assets, user).GetInt("count"), 3) << "a missing user file is no override";
    // An empty path means that there is no player's file at all.
    EXPECT_EQ(Settings(assets, {}).GetInt("count"), 3);

    std::filesystem::create_directories(user.parent_path());
    WriteBytes(user, R"({"count": 4})");
    EXPECT_EQ(Settings(assets, user).GetInt("count"), 4);

    // In turn an empty file, JSON cut short, JSON that is not an object, and bytes that are not
    // valid UTF-8. The whole file is ignored, so count goes back from 4 to the shipped 3.
    for (const char* bad : {"", "{\"count\": ", "[1]", "\xff\xfe"}) {
        WriteBytes(user, bad);
        Engine::LogCapture log;
        EXPECT_EQ(Settings(assets, user).GetInt("count"), 3) << bad;
        EXPECT_TRUE(log.Contains(user.string() + ": not a JSON object of settings; the file is ignored",
                                 LogLevel::Error));
    }
    // The same kinds of damage in the shipped file stop construction itself. The player's file
    // still holds the last bad bytes here, which changes nothing about the error.
    for (const char* bad : {"", "{\"count\": ", "[1]"}) {
        WriteBytes(assets, bad);
        EXPECT_THROW(Settings(assets, user), FatalError) << bad;
    }
    EXPECT_THROW(Settings(dir / "absent.json", user), FatalError);
}

TEST(Settings, TheShippedFileHoldsASavePassword) {
    // Reads the real file from the assets folder set at build time, without an override, so
    // shipping it with a missing or short password fails the build's tests.
    const Settings settings(std::filesystem::path(TB_ASSETS_DIR) / "settings.json", {});
    EXPECT_GE(settings.RequireString("saveEncodingPassword").size(), 32u);
}

struct PathsCase {
    const char* name;
    std::map<std::string, std::string> env;
    // Null here is what marks a failing case; config is then not looked at.
    const char* data;    // expected, or null when resolving must fail
    const char* config;
};

class UserPathsResolve : public ::testing::TestWithParam<PathsCase> {};

TEST_P(UserPathsResolve, FollowsTheXdgRules) {
    const auto& c = GetParam();
    // Stands in for the process environment. An unset variable gives nullopt and an empty one
    // gives an empty text, a difference the cases rely on.
    const Engine::EnvironmentLookup env = [&](std::string_view name) -> std::optional<std::string> {
        const auto it = c.env.find(std::string(name));
        if (it == c.env.end()) return std::nullopt;
        return it->second;
    };
    if (!c.data) {
        EXPECT_THROW((void)Engine::ResolveUserPaths(env), FatalError);
        return;
    }
    const Engine::UserPaths paths = Engine::ResolveUserPaths(env);
    EXPECT_EQ(paths.dataDir, c.data);
    EXPECT_EQ(paths.configDir, c.config);
}

// An XDG variable counts only if it holds an absolute path; "rel" and an empty text both fall back
// to the folders under HOME. HOME itself is not needed when both XDG variables are usable. Without
// them, a missing or relative HOME leaves no place to choose, and resolving fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserPathsResolve,
    ::testing::Values(
        PathsCase{"HomeOnly", {{"HOME", "/home/p"}}, "/home/p/.local/share/typebattle", "/home/p/.config/typebattle"},
        PathsCase{"Xdg",
                  {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
                  "/d/typebattle",
                  "/c/typebattle"},
        PathsCase{"RelativeXdgIgnored",
                  {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}},
                  "/home/p/.local/share/typebattle",
                  "/home/p/.config/typebattle"},
        PathsCase{"XdgWithoutHome", {{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}}, "/d/typebattle",
                  "/c/typebattle"},
        PathsCase{"Nothing", {}, nullptr, nullptr}, PathsCase{"RelativeHome", {{"HOME", "home"}}, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserPaths, EnsureDirectoryCreatesParentsAndReportsFailure) {
    TempDir dir;
    EXPECT_TRUE(Engine::EnsureDirectory(dir / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    // A folder that already exists is a success, so callers may repeat the call.
    EXPECT_TRUE(Engine::EnsureDirectory(dir / "a" / "b"));
    // A regular file where a parent folder is needed makes creation fail whatever rights the tests
    // run with.
    WriteBytes(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(Engine::EnsureDirectory(dir / "file" / "sub", &error));
    EXPECT_NE(error.find("file"), std::string::npos);
}

}  // namespace
