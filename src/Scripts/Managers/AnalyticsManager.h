#pragma once
// The game's analytics facade. Every screen reports what the player did as an AnalyticsEnum event; no
// analytics service is attached, so LogEvent does nothing and the parameter operations only fill the
// parameter dictionary (kept readable for tests). It also keeps the session-started and first-login flags.
//
// Reaching it: AnalyticsManager::Instance(). The manager in the scene registers itself when it wakes and
// unregisters when it is destroyed (the one static pointer of this facade, so that panels need no wiring to
// it). With no manager registered Instance() is an inert facade whose operations do nothing, so a panel built
// without one (in a test, a sample scene) still works.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "Engine/Component.h"
#include "Scripts/Enum/AnalyticsEnum.h"

namespace Engine {
class IPreferenceStore;
}

namespace Assets::Scripts::Managers {

class DataManager;

class AnalyticsManager : public Engine::Component {
public:
    using Value = std::variant<int, double, std::string>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    // Authored
    DataManager* _dataManager = nullptr;
    Engine::IPreferenceStore* _preferences = nullptr;  // platform service, outlives the scene

    // Parameter keys.
    static constexpr std::string_view _Level_type = "Level_type";
    static constexpr std::string_view _Current_game_lvl = "Current_game_lvl";
    static constexpr std::string_view _Hero_name = "Hero_name";
    static constexpr std::string_view _Current_round = "Current_round ";  // the trailing blank is the key's
    static constexpr std::string_view _Reward_modifier = "Reward_modifier";
    static constexpr std::string_view _Cohort_type = "Cohort_type";
    static constexpr std::string_view _Round = "Round";
    static constexpr std::string_view _Round_average_type_speed = "Round_average_type_speed";
    static constexpr std::string_view _Battle_average_type_speed = "Battle_average_type_speed";
    // Preference keys (integers 0 or 1; missing reads as 0).
    static constexpr std::string_view _sessionStartKey = "sessionStartKey";
    static constexpr std::string_view _firstLoginKey = "firstLoginKey";

    AnalyticsManager() = default;
    ~AnalyticsManager() override;

    // The registered manager, or the inert facade.
    [[nodiscard]] static AnalyticsManager& Instance();

    void LogEvent(Enum::AnalyticsEnum event);
    void LogSessionStartEvent();
    void LogRoundAverageTypeSpeedEvent(int roundInxed, double averageTypeSpeed);
    void LogBattleAverageTypeSpeedEvent(double averageTypeSpeed);
    void LogSettingsOnOf(Enum::AnalyticsEnum event, bool isOn);
    void LogSettingsLanguageEvent(std::string_view languageType);
    void AdsRoundWinClaimReward(Enum::AnalyticsEnum event, int rewardModifier);
    void LogAdsRoundWinClaimEvent(Enum::AnalyticsEnum event, int rewardModifier);
    void LogHeroEvent(Enum::AnalyticsEnum event, std::string_view heroName);
    void LogStartGameEvent(int currentGameLevel, std::string_view heroName, std::string_view levelType);
    void LogGameWinScreenEvent(int currentGameLevel, std::string_view heroName, std::string_view levelType);
    void LogRoundGameEvent(Enum::AnalyticsEnum roundEvent, std::string_view currentRound, std::string_view levelType);

    // The parameters of the latest parameter operation.
    [[nodiscard]] const Dictionary& AnalyticsDictionary() const { return _analyticsDictionary; }

    void Awake() override;
    void OnDestroy() override;

private:
    void LogFirstLoginEvent();
    void FillLevelEvent(int currentGameLevel, std::string_view heroName, std::string_view levelType);
    [[nodiscard]] bool IsInert() const;

    static AnalyticsManager* _instance;
    Dictionary _analyticsDictionary;
};

}  // namespace Assets::Scripts::Managers
