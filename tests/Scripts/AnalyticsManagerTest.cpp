/*
 * Checks what the analytics manager keeps between application runs and within one. `AppRun` stands
 * for a run: it builds and boots a scene over a preference store passed in from outside, so the
 * stored flags outlive the run while the manager does not. The static `Instance()` gives the live
 * manager while a run exists and a do-nothing object otherwise. The dictionary of the last event's
 * parameters is the main thing the tests read back.
 */
#include "Scripts/Managers/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "Engine/Storage/PreferenceStore.h"
#include "FrameDriver.h"
#include "Scripts/Managers/DataManager.h"

namespace {

using Assets::Scripts::Enum::AnalyticsEnum;
using Assets::Scripts::Enum::CohortEnum;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::DataManager;

// One application run: a fresh scene over the same preference store.
struct AppRun {
    // Owns the scene and with it the manager, so `analytics` is valid only as long as this run.
    TestSupport::FrameDriver driver;
    AnalyticsManager* analytics = nullptr;
    explicit AppRun(Engine::IPreferenceStore& preferences) {
        auto& go = driver.scene->CreateObject("Services");
        auto& data = go.AddComponent<DataManager>();
        // Set before the boot to a known letter, which the first-login event later reports as "C".
        data._playerData.CohortType = CohortEnum::C;
        analytics = &go.AddComponent<AnalyticsManager>();
        analytics->_dataManager = &data;
        // Must be assigned before `Boot()`, because the manager writes the session flag as it
        // wakes.
        analytics->_preferences = &preferences;
        driver.scene->Boot();
    }
};

TEST(AnalyticsManager, TheFirstLoginIsRecordedInTheFirstRunOnly) {
    Engine::MemoryPreferenceStore preferences;
    {
        // The inner block ends this run before the next one starts, so the two managers are not
        // alive together and only the store carries over.
        AppRun first(preferences);
        EXPECT_EQ(&AnalyticsManager::Instance(), first.analytics);
        AnalyticsManager::Instance().LogSessionStartEvent();
        EXPECT_EQ(preferences.GetInt(AnalyticsManager::_sessionStartKey), 1);
        EXPECT_EQ(preferences.GetInt(AnalyticsManager::_firstLoginKey), 1);
        const auto& d = first.analytics->AnalyticsDictionary();
        ASSERT_TRUE(d.contains(AnalyticsManager::_Cohort_type));
        EXPECT_EQ(std::get<std::string>(d.find(AnalyticsManager::_Cohort_type)->second), "C");
    }
    AppRun second(preferences);
    // The default of -1 proves that 0 was really written, not that the key is missing.
    EXPECT_EQ(preferences.GetInt(AnalyticsManager::_sessionStartKey, -1), 0);  // cleared at wake
    second.analytics->LogSessionStartEvent();
    EXPECT_EQ(preferences.GetInt(AnalyticsManager::_sessionStartKey), 1);
    EXPECT_TRUE(second.analytics->AnalyticsDictionary().empty());  // no second first login
}

// Two averages in a row leave one entry holding 3.25, the later value; nothing is merged or
// accumulated. The round event then replaces that entry with two of its own.
TEST(AnalyticsManager, EachParameterOperationReplacesTheDictionary) {
    Engine::MemoryPreferenceStore preferences;
    AppRun run(preferences);
    auto& a = *run.analytics;
    a.LogBattleAverageTypeSpeedEvent(2.5);
    a.LogBattleAverageTypeSpeedEvent(3.25);
    ASSERT_EQ(a.AnalyticsDictionary().size(), 1u);
    EXPECT_EQ(std::get<double>(a.AnalyticsDictionary().at("Battle_average_type_speed")), 3.25);
    a.LogRoundGameEvent(AnalyticsEnum::Game_start_round, "2", "KeyDash");
    EXPECT_EQ(a.AnalyticsDictionary().size(), 2u);
    // The trailing space is part of the key, and a lookup without it would miss.
    EXPECT_TRUE(a.AnalyticsDictionary().contains("Current_round "));
    a.LogSettingsOnOf(AnalyticsEnum::Settings_music, true);  // its own dictionary, dropped
    EXPECT_EQ(a.AnalyticsDictionary().size(), 2u);
}

TEST(AnalyticsManager, WithoutAManagerInstanceIsAnInertFacade) {
    // This reference is the do-nothing object, kept so its address can be compared while a manager
    // is alive and again after it is gone.
    AnalyticsManager& inert = AnalyticsManager::Instance();
    inert.LogEvent(AnalyticsEnum::Menu_start_click);
    inert.LogSessionStartEvent();
    inert.LogHeroEvent(AnalyticsEnum::Heroes_click, "Vorrik");
    EXPECT_TRUE(inert.AnalyticsDictionary().empty());
    {
        Engine::MemoryPreferenceStore preferences;
        AppRun run(preferences);
        EXPECT_NE(&AnalyticsManager::Instance(), &inert);
    }
    EXPECT_EQ(&AnalyticsManager::Instance(), &inert);  // the destroyed manager unregistered itself
}

}  // namespace
