/*
 * Records the parameters of the latest report in one dictionary and keeps two flags in the
 * preference store; nothing is sent. Callers go through Instance, which gives the manager that
 * registered in Awake or a shared inert object. Operations that would change state return early on
 * the inert object, so it stays empty for everyone who gets it. Each operation that fills the
 * dictionary clears it first, so parameters of two reports never mix.
 */
#include "Scripts/Managers/AnalyticsManager.h"

#include "Engine/Storage/PreferenceStore.h"
#include "Scripts/Enum/CohortEnum.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Managers {

AnalyticsManager* AnalyticsManager::_instance = nullptr;

namespace {
// Built on first use and kept until the program ends, so references from Instance stay valid
// without a scene manager.
AnalyticsManager& InertFacade() {
    static AnalyticsManager inert;
    return inert;
}
}  // namespace

// Repeats the unregistering of OnDestroy, so the static pointer cannot dangle if the object goes
// away without that call. The comparison keeps an old manager from unregistering a newer one.
AnalyticsManager::~AnalyticsManager() {
    if (_instance == this) _instance = nullptr;
}

AnalyticsManager& AnalyticsManager::Instance() { return _instance ? *_instance : InertFacade(); }

bool AnalyticsManager::IsInert() const { return this == &InertFacade(); }

// The latest manager to wake takes over the registration.
void AnalyticsManager::Awake() {
    _instance = this;
    // A 1 left by the previous session is set back to 0, so LogSessionStartEvent can mark the new
    // one.
    if (_preferences && _preferences->GetInt(_sessionStartKey, 0) == 1) _preferences->SetInt(_sessionStartKey, 0);
}

void AnalyticsManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AnalyticsManager::LogEvent(Enum::AnalyticsEnum /*event*/) {}

void AnalyticsManager::LogSessionStartEvent() {
    if (IsInert() || !_preferences) return;
    if (_preferences->GetInt(_sessionStartKey, 0) == 0) _preferences->SetInt(_sessionStartKey, 1);
    // Unlike the session flag, this one is not reset here, so the first-login parameters are built
    // once per preference store.
    if (_preferences->GetInt(_firstLoginKey, 0) == 0) {
        LogFirstLoginEvent();
        _preferences->SetInt(_firstLoginKey, 1);
    }
}

// Without a data manager the dictionary is left empty, not with the previous parameters.
void AnalyticsManager::LogFirstLoginEvent() {
    _analyticsDictionary.clear();
    if (_dataManager)
        _analyticsDictionary.emplace(_Cohort_type, std::string(Enum::NameOf(_dataManager->PlayerData().CohortType)));
}

void AnalyticsManager::LogRoundAverageTypeSpeedEvent(int roundInxed, double averageTypeSpeed) {
    if (IsInert()) return;
    // Clearing is required, because emplace does not overwrite an existing key: after round 1,
    // reporting round 2 would still leave 1 under _Round.
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Round, roundInxed);
    _analyticsDictionary.emplace(_Round_average_type_speed, averageTypeSpeed);
}

void AnalyticsManager::LogBattleAverageTypeSpeedEvent(double averageTypeSpeed) {
    if (IsInert()) return;
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Battle_average_type_speed, averageTypeSpeed);
}

void AnalyticsManager::LogSettingsOnOf(Enum::AnalyticsEnum /*event*/, bool isOn) {
    // Built and dropped: no service would receive it.
    const Dictionary parameters{{"on/off", std::string(isOn ? "on" : "off")}};
    (void)parameters;
}

// Works on a local dictionary, so AnalyticsDictionary still shows the earlier report and no inert
// check is needed.
void AnalyticsManager::LogSettingsLanguageEvent(std::string_view languageType) {
    const Dictionary parameters{{"Settings_language", std::string(languageType)}};
    (void)parameters;
}

void AnalyticsManager::AdsRoundWinClaimReward(Enum::AnalyticsEnum /*event*/, int rewardModifier) {
    if (IsInert()) return;
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Reward_modifier, rewardModifier);
}

void AnalyticsManager::LogAdsRoundWinClaimEvent(Enum::AnalyticsEnum event, int rewardModifier) {
    AdsRoundWinClaimReward(event, rewardModifier);
}

void AnalyticsManager::LogHeroEvent(Enum::AnalyticsEnum /*event*/, std::string_view heroName) {
    if (IsInert()) return;
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Hero_name, std::string(heroName));
}

// Shared by the game start and win screen reports, which therefore leave the same three keys. The
// views are copied into strings because the dictionary outlives the call.
void AnalyticsManager::FillLevelEvent(int currentGameLevel, std::string_view heroName, std::string_view levelType) {
    if (IsInert()) return;
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Level_type, std::string(levelType));
    _analyticsDictionary.emplace(_Current_game_lvl, currentGameLevel);
    _analyticsDictionary.emplace(_Hero_name, std::string(heroName));
}

void AnalyticsManager::LogStartGameEvent(int currentGameLevel, std::string_view heroName, std::string_view levelType) {
    FillLevelEvent(currentGameLevel, heroName, levelType);
}

void AnalyticsManager::LogGameWinScreenEvent(int currentGameLevel, std::string_view heroName,
                                             std::string_view levelType) {
    FillLevelEvent(currentGameLevel, heroName, levelType);
}

void AnalyticsManager::LogRoundGameEvent(Enum::AnalyticsEnum /*roundEvent*/, std::string_view currentRound,
                                         std::string_view levelType) {
    if (IsInert()) return;
    _analyticsDictionary.clear();
    _analyticsDictionary.emplace(_Level_type, std::string(levelType));
    _analyticsDictionary.emplace(_Current_round, std::string(currentRound));
}

}  // namespace Assets::Scripts::Managers
