#pragma once
// GameManager: boots the game and runs it as a machine of states (GameFlow below).
//
// Boot (its Start, in the second creation pass, after the data manager's): loads the player record and the
// level progress, announces OnGameInitialized, orders the modes by the player's cohort, hooks the end of
// every mode's round, creates every state once, hooks the six callbacks of every panel, and sets up the main
// menu. From then on it answers the panels and the modes:
//
//   main menu --start--> lobby --start--> round 1 (first mode of the cohort order)
//   round won, not the battle's last --> transition --start--> next round
//   round won, the battle's last --> battle win --> results --start--> round 1 of the next battle (no lobby)
//   round lost --> lose panel over the mode: video --> as won; menu --> results (last round) or main menu
//
// Round position: r = round mod round count; 1 is a battle's first round, 0 its last, others intermediate.
// The round number runs on across battles and goes back to 1 only through ResetBattleProgress.
//
// Every state change announces on OnTriggered (GameManagerEvents) with a new package; won and lost rounds are
// also announced to the achievement counting (InteractionEvents, one reused package).
//
// Panels and states go through UIController, so that its current panel is never stale. A round's end is
// handled once: a mode's report is taken only while its round is being played, the lose panel's video only
// while the lose panel is waiting.
//
// Ownership: everything authored is owned elsewhere and must outlive the component (the scene's components,
// the data assets, the localization table). The subscriptions it makes on panels and modes are removed when
// it is destroyed.

#include <string>
#include <string_view>
#include <vector>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Data/LevelProgress.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/RoundInfoEnum.h"
#include "Scripts/Enum/SoundEnum.h"
#include "Scripts/Managers/StateTables.h"

namespace Engine {
class Animator;
class IApplication;
class LocalizationTable;
}  // namespace Engine

namespace Assets::Scripts::Data {
class CohortLibrarySO;
}

namespace Assets::Scripts::Controllers {
class UIController;
}

namespace Assets::Scripts::Managers {

class AudioManager;
class BaseMechanicManager;
class DataManager;

class GameManager : public Engine::Component,
                    public Corvel::EventSystems::Publisher<Enum::GameManagerEvents>,
                    public Corvel::EventSystems::Publisher<Enum::InteractionEvents> {
public:
    using Announcements = Corvel::EventSystems::Publisher<Enum::GameManagerEvents>;
    using AchievementEvent = Corvel::EventSystems::Publisher<Enum::InteractionEvents>;

    // Authored
    LevelManagerLibrary _stateManagers;                    // one entry per state: manager and panel
    std::vector<Enum::LevelManagerEnum> LevelManagers;     // the modes in authored order; cohort order at boot
    const Data::CohortLibrarySO* _cohortLibrary = nullptr;
    UIPanelLibrary _canvaces;                              // one entry per panel type
    Controllers::UIController* _uiController = nullptr;
    Engine::Animator* _cameraStateAnimator = nullptr;      // one trigger per state, named after it
    int _defaultRivalCount = 100;                          // players at the start of a battle
    int _roundCount = 4;                                   // rounds of a battle
    DataManager* _dataManager = nullptr;
    AudioManager* _audioManager = nullptr;                 // optional: no sounds without it
    bool UseCohort = true;
    // Platform services (not owned): frame rate and log switch at wake; the texts of the announcements.
    Engine::IApplication* _application = nullptr;
    Engine::LocalizationTable* _localization = nullptr;    // optional: the keys themselves without it

    static constexpr std::string_view _transitionRoundLocolizeKey = "Transition.Round";
    static constexpr std::string_view _transitionPlayersLeftLocolizeKey = "Transition.PlayersLeft";
    static constexpr std::string_view _lobbyBattleLocolizeKey = "LobbyScreen.Battle";

    // --- Answers to the panels and the modes ---------------------------------------------------------------
    // A panel's ExitAction: back to the state in PreviousStateManager().
    void OnPreviousExtraStateOpened(bool override);
    // A panel's OpenExtraStateAction: closes the previous state and sets up `state` (Default: only stops the
    // music). With `override` the state becomes the one to go back to.
    void OnExtraStateOpened(Enum::LevelManagerEnum state, bool override);
    // A panel's StartGameAction: sets up the round of the current mode. Refused, with an error logged, when
    // that mode has no manager (the build has no such typing mode).
    void OnGameStarted();
    // A panel's MoveToNextLevelAction and a mode's EndGameAction (rules in the header comment).
    void OnLevelEnded(bool isWin);
    // A panel's BackToMenuTryAction: leaves the battle for the results (last round) or the main menu.
    void OnMenuTranitionRequired();
    // A panel's ResetProgressAction: round 1, the first mode of the order, the full count of players.
    void ResetBattleProgress();

    // --- What it keeps -------------------------------------------------------------------------------------
    [[nodiscard]] int CurrentRound() const { return _currentRound; }
    [[nodiscard]] int CurrentRivalCount() const { return _currentRivalCount; }
    [[nodiscard]] Enum::LevelManagerEnum CurrentLevelManager() const { return _currentLevelManager; }
    [[nodiscard]] BaseMechanicManager* PreviousStateManager() const { return _previousStateManager; }
    [[nodiscard]] const Data::LevelProgressPrefs* LevelProgresses() const { return _levelProgresses; }
    // The position of `round` in a battle of `roundCount` rounds.
    [[nodiscard]] static Enum::RoundInfoEnum RoundPosition(int round, int roundCount);
    // The round number shown to the player: r, or the round count when r is 0.
    [[nodiscard]] static int ShownRound(int round, int roundCount);

    // --- Engine callbacks ----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class RoundState { None, Playing, AwaitingLoseAnswer };

    void Boot();
    void ApplyCohort();
    void HookPanelsAndModes();
    void SetupLevel(BaseMechanicManager& manager, int level);
    void MoveToNextLevel();
    void OnModeEndGame(bool isWin);
    void OnRoundWon(BaseMechanicManager& mode, int r);
    void OnRoundLost(BaseMechanicManager& mode, int r);

    [[nodiscard]] BaseMechanicManager* ManagerOf(Enum::LevelManagerEnum state) const;
    [[nodiscard]] int ProgressOf(Enum::LevelManagerEnum mode) const;
    [[nodiscard]] std::string Text(std::string_view key, const std::vector<std::string>& args = {}) const;
    [[nodiscard]] std::string BattleCaption() const;
    void OpenPanel(Enum::LevelManagerEnum state);
    void Announce(Enum::GameManagerEvents event, Corvel::EventSystems::ArgPacker<Engine::Component*, Enum::GameManagerEvents>& package);
    void AnnounceAchievement(Enum::InteractionEvents event);
    void PlaySound(Enum::SoundEnum sound);

    Data::LevelProgressPrefs* _levelProgresses = nullptr;
    BaseMechanicManager* _previousStateManager = nullptr;
    Enum::LevelManagerEnum _currentLevelManager = Enum::LevelManagerEnum::Default;
    int _currentRound = 1;
    int _currentRivalCount = 0;
    RoundState _roundState = RoundState::None;
    std::string_view _cameraTrigger;  // the last state trigger set (names from the enumeration's table)
    AchievementEvent::Packer _achievementPackage;
    std::vector<Engine::Subscription> _subscriptions;  // on panels and modes, released when destroyed
};

}  // namespace Assets::Scripts::Managers
