/*
 * Checks how the game picks, stores and announces its language, and which text a lookup then
 * gives. The manager tests set the stored value and device language, build the manager around
 * in-memory services and boot the scene, which is when the first language is chosen. The lookup
 * tests skip the manager and set the table's language directly.
 */
#include "Scripts/Managers/LocalizationManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PreferenceStore.h"
#include "FrameDriver.h"

namespace {

using Assets::Scripts::Enum::LanguagesEnum;
using Assets::Scripts::Managers::Localize;
using Assets::Scripts::Managers::LocalizationManager;

// The rows differ in which cells they have. "OnlyEnglish" has an empty Russian cell,
// "EmptyEnglish" an empty English one, and "NoEnglishCell" ends before its English cell, so that
// cell is absent and not just empty. "Braces" has a lone brace ahead of a real placeholder.
constexpr std::string_view kTable =
    "Key,Russian,English\n"
    "Greeting,Привет,Hello\n"
    "OnlyEnglish,,Fallback\n"
    "EmptyEnglish,Пусто,\n"
    "NoEnglishCell,\n"
    "Score,\"Очки: {0} из {1}\",\"Score: {0} of {1}\"\n"
    "Braces,Скобка { и {0},Brace { and {0}\n";

struct LocalizationFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::LocalizationTable table;
    Engine::MemoryPreferenceStore preferences;
    Engine::FakeApplication application;
    LocalizationManager* manager = nullptr;

    void SetUp() override { ASSERT_TRUE(table.LoadFromString(kTable, "test table")); }

    // Must run before the scene boots, because the manager reads these fields at startup. They
    // point at the fixture's own members, so a test can still inspect or change them afterwards.
    LocalizationManager& Build() {
        manager = &driver.scene->CreateObject("Localization").AddComponent<LocalizationManager>();
        manager->_table = &table;
        manager->_preferences = &preferences;
        manager->_application = &application;
        return *manager;
    }
};

struct LanguageChoiceCase {
    const char* name;
    // Empty means the key was never written, which is a different case from a stored 0.
    std::optional<int> stored;
    const char* deviceLanguage;
    LanguagesEnum expected;
};

class LanguageChoice : public LocalizationFixture, public ::testing::WithParamInterface<LanguageChoiceCase> {};

TEST_P(LanguageChoice, ComesFromTheStoredValueOrTheDeviceLanguage) {
    const auto& c = GetParam();
    if (c.stored) preferences.SetInt(LocalizationManager::LANGUAGE_ID, *c.stored);
    application.systemLanguage = c.deviceLanguage;
    Engine::LogCapture log;
    Build();
    driver.scene->Boot();
    EXPECT_EQ(manager->CurrentLanguage(), c.expected);
    EXPECT_EQ(table.CurrentLanguage(), Assets::Scripts::Enum::NameOf(c.expected));
    // Only ChangeLanguage writes the choice; a value that names no language is left for the player to fix.
    if (c.stored) {
        // -100 is no case's stored value, so a key that had been erased would fail here instead of
        // passing through the fallback.
        EXPECT_EQ(preferences.GetInt(LocalizationManager::LANGUAGE_ID, -100), *c.stored);
    } else {
        EXPECT_FALSE(preferences.HasKey(LocalizationManager::LANGUAGE_ID));
    }
}

// A stored 1 (Russian) or 2 (English) beats the device. 0 and 3 name no language, so the device
// decides: Russian gives Russian, and another language such as German gives English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(LanguageChoiceCase{"RussianDeviceNothingStored", std::nullopt, "Russian", LanguagesEnum::Russian},
                      LanguageChoiceCase{"EnglishDeviceNothingStored", std::nullopt, "English", LanguagesEnum::English},
                      LanguageChoiceCase{"OtherDeviceNothingStored", std::nullopt, "German", LanguagesEnum::English},
                      LanguageChoiceCase{"StoredEnglishOnRussianDevice", 2, "Russian", LanguagesEnum::English},
                      LanguageChoiceCase{"StoredRussianOnEnglishDevice", 1, "English", LanguagesEnum::Russian},
                      LanguageChoiceCase{"StoredZeroCountsAsMissing", 0, "Russian", LanguagesEnum::Russian},
                      LanguageChoiceCase{"StoredThreeCountsAsMissing", 3, "English", LanguagesEnum::English}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationFixture, AStoredTextInsteadOfANumberCountsAsMissing) {
    // The device is Russian on purpose: if the stored text were read as a language name, the
    // result would be English.
    preferences.SetString(LocalizationManager::LANGUAGE_ID, "English");
    application.systemLanguage = "Russian";
    Build();
    driver.scene->Boot();
    EXPECT_EQ(manager->CurrentLanguage(), LanguagesEnum::Russian);
}

TEST_F(LocalizationFixture, StartAnnouncesTheInitialLanguageOnce) {
    int calls = 0;
    Build();
    // Connected before Boot so the startup announcement is not missed; the three extra frames
    // would reveal a repeat.
    auto sub = manager->LanguageChanged.Connect([&] { ++calls; });
    driver.scene->Boot();
    driver.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationFixture, ChangeLanguageStoresSetsTheTableAndAnnouncesOnce) {
    application.systemLanguage = "English";
    Build();
    driver.scene->Boot();
    // The listeners are connected after Boot, so the startup announcement is not counted.
    int managerCalls = 0;
    int tableCalls = 0;
    LanguagesEnum seen = LanguagesEnum::English;
    auto a = manager->LanguageChanged.Connect([&] {
        ++managerCalls;
        // Read inside the callback, so the manager has to update its language before it announces
        // the change. `seen` starts as English, which makes a stale value visible.
        seen = manager->CurrentLanguage();
    });
    auto b = table.LanguageChanged().Connect([&] { ++tableCalls; });

    manager->ChangeLanguage(LanguagesEnum::Russian);

    EXPECT_EQ(managerCalls, 1);
    EXPECT_EQ(tableCalls, 1);
    EXPECT_EQ(seen, LanguagesEnum::Russian);
    EXPECT_EQ(preferences.GetInt(LocalizationManager::LANGUAGE_ID), 1);
    EXPECT_EQ(Localize(table, "Greeting"), "Привет");
}

// The four lookup rules, seen through the game's Localize.
struct LookupCase {
    const char* name;
    const char* language;
    const char* key;
    const char* expected;
    bool warns;
    bool errs;
};

class LookupRules : public LocalizationFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupRules, FollowTheTable) {
    const auto& c = GetParam();
    ASSERT_TRUE(table.SetLanguage(c.language));
    // Capturing starts after SetLanguage, so only messages from the lookup itself are judged.
    Engine::LogCapture log;
    EXPECT_EQ(Localize(table, c.key), c.expected);
    EXPECT_EQ(log.Contains("", Engine::LogLevel::Warning), c.warns);
    EXPECT_EQ(log.Contains(c.key, Engine::LogLevel::Error), c.errs);
}

// English is the fallback, so its empty cell is returned as it is, with no warning. An empty
// Russian cell warns and gives the English text, or the key when there is no English cell. An
// unknown key, including one in the wrong letter case, logs an error and comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupRules,
    ::testing::Values(LookupCase{"EnglishText", "English", "Greeting", "Hello", false, false},
                      LookupCase{"EmptyEnglishStaysEmpty", "English", "EmptyEnglish", "", false, false},
                      LookupCase{"RussianText", "Russian", "Greeting", "Привет", false, false},
                      LookupCase{"EmptyRussianFallsBackToEnglish", "Russian", "OnlyEnglish", "Fallback", true, false},
                      LookupCase{"EmptyRussianWithoutEnglishCellGivesKey", "Russian", "NoEnglishCell", "NoEnglishCell",
                                 true, false},
                      LookupCase{"MissingKeyGivesKeyAndNamesIt", "English", "No.Such.Key", "No.Such.Key", false, true},
                      LookupCase{"KeysMatchLetterCase", "English", "greeting", "greeting", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A placeholder with no matching argument stays in the text: one argument fills {0} and leaves
// {1}. A lone brace is plain text and must not stop the {0} after it from being filled.
TEST_F(LocalizationFixture, FormattedLookupLeavesFaultyPlaceholdersAsWritten) {
    ASSERT_TRUE(table.SetLanguage("English"));
    EXPECT_EQ(Localize(table, "Score", {"3", "10"}), "Score: 3 of 10");
    EXPECT_EQ(Localize(table, "Score", {"3"}), "Score: 3 of {1}");
    EXPECT_EQ(Localize(table, "Braces", {"x"}), "Brace { and x");
    EXPECT_EQ(Localize(table, "Missing.Format", {"x"}), "Missing.Format");
}

}  // namespace
