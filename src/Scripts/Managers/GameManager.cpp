/*
 * Drives the game from boot through its screens and battle rounds, in answer to callbacks from
 * panels and typing modes. States are entered through SetupLevel; except at boot, its callers
 * first close _previousStateManager and leave it unchanged until the set-up is done, so the new
 * state learns which one it follows. The round number, current mode, rival count and round state
 * are shared by these steps. A won round opens and announces its screen before MoveToNextLevel
 * advances the position, so that order decides which round the listeners see.
 */
#include "Scripts/Managers/GameManager.h"

#include <algorithm>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/LevelData.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Enum/AnalyticsEnum.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Enum/PanelTypeEnum.h"
#include "Scripts/Enum/PersonType.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/BaseMechanicManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Managers {

using Enum::GameManagerEvents;
using Enum::InteractionEvents;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;
using Enum::RoundInfoEnum;
using Package = Corvel::EventSystems::ArgPacker<Engine::Component*, GameManagerEvents>;

// --- Round position ------------------------------------------------------------------------------------------

RoundInfoEnum GameManager::RoundPosition(int round, int roundCount) {
    // With 4 rounds per battle, rounds 1 and 5 give 1 (first), round 6 gives 2 (intermediate) and
    // round 8 gives 0 (last). A count of zero or less skips the division and counts as a last
    // round. With a count of 1 each round is a last one.
    const int r = roundCount > 0 ? round % roundCount : 0;
    if (r == 1) return RoundInfoEnum::FirstBattleRound;
    if (r == 0) return RoundInfoEnum::LastBattleRound;
    return RoundInfoEnum::IntermediateRound;
}

// Round 6 of 4 is shown as 2 and round 8 as 4, since a remainder of 0 means the battle's final
// round.
int GameManager::ShownRound(int round, int roundCount) {
    const int r = roundCount > 0 ? round % roundCount : 0;
    return r == 0 ? roundCount : r;
}

// --- Boot ------------------------------------------------------------------------------------------------------

void GameManager::Awake() {
    if (_application) {
        _application->SetTargetFrameRate(60);
        _application->SetVSyncCount(0);
        _application->SetLogEnabled(false);
    }
}

void GameManager::Start() { Boot(); }

void GameManager::Boot() {
    // The progress is kept as a pointer into what LoadProgress returns, so that object must
    // outlive this component's use of it. Without a data manager the pointer stays null and
    // ProgressOf answers 1 for each mode.
    if (_dataManager) {
        _dataManager->LoadData();
        _levelProgresses = &_dataManager->LoadProgress();
    }
    {
        Package package;
        // The package only points at this local, so LevelData is valid during the announcement and
        // a handler must not keep the pointer. The other announcements with LevelData work the
        // same way.
        Data::LevelData levelData(1, _roundCount);
        package.LevelData = &levelData;
        Announce(GameManagerEvents::OnGameInitialized, package);
    }
    // The order must be final before the next steps: HookPanelsAndModes connects just the modes
    // left in LevelManagers, and the first entry becomes the opening mode.
    if (UseCohort) ApplyCohort();
    HookPanelsAndModes();
    // Creation comes after the game is announced as initialized and before any state is set up, so
    // SetupLevel can count on CreateLevel having run for each state in the table.
    for (const LevelManagerBucket& entry : _stateManagers.Content())
        if (entry.Manager) entry.Manager->CreateLevel();

    _currentRivalCount = _defaultRivalCount;
    _currentLevelManager = LevelManagers.empty() ? LevelManagerEnum::Default : LevelManagers.front();
    // Making the menu the previous state lets the first start or extra state close it. It is set
    // up directly here, so no OnLevelLoaded is announced for it.
    _previousStateManager = ManagerOf(LevelManagerEnum::MainMenu);
    if (_previousStateManager) SetupLevel(*_previousStateManager, ProgressOf(_currentLevelManager));
}

void GameManager::ApplyCohort() {
    if (!_cohortLibrary || !_dataManager) return;
    // The cohort's values are indexes into the authored list. With modes A, B, C and values 2, 0
    // the battle order becomes C, A, and B is no longer played or hooked.
    const Data::Cohort cohort = _cohortLibrary->GetCohortOrDefault(_dataManager->PlayerData().CohortType);
    if (cohort.Values.empty()) return;
    const int count = static_cast<int>(LevelManagers.size());
    // One bad index rejects the whole cohort, so the order is never partly applied.
    const bool inRange = std::all_of(cohort.Values.begin(), cohort.Values.end(), [count](int v) { return v >= 0 && v < count; });
    if (!inRange) {
        // The data check at start-up names the faulty cohort; the battle still runs, in the authored order.
        Engine::Log::Error("GameManager: cohort " + std::string(Enum::NameOf(cohort.CohortEnum)) +
                           " lists a mode index out of range; the authored order is kept");
        return;
    }
    // Built in a separate list because the indexes refer to the authored positions; writing in
    // place would overwrite entries still to be read.
    std::vector<LevelManagerEnum> ordered;
    ordered.reserve(cohort.Values.size());
    for (int v : cohort.Values) ordered.push_back(LevelManagers[static_cast<std::size_t>(v)]);
    LevelManagers = std::move(ordered);
}

// The handlers capture this, so their subscriptions are stored and dropped in OnDestroy; otherwise
// a panel or mode that lives longer would call into a destroyed object. Calling this twice would
// connect every handler twice.
void GameManager::HookPanelsAndModes() {
    for (LevelManagerEnum mode : LevelManagers)
        if (BaseMechanicManager* manager = ManagerOf(mode))
            _subscriptions.push_back(manager->EndGameAction.Connect([this](bool isWin) { OnModeEndGame(isWin); }));
    for (const UIPanelBucket& entry : _canvaces.Content()) {
        Controllers::BaseUIPanelController* panel = entry.Controller;
        if (!panel) continue;
        _subscriptions.push_back(panel->ExitAction.Connect([this](bool o) { OnPreviousExtraStateOpened(o); }));
        _subscriptions.push_back(panel->OpenExtraStateAction.Connect(
            [this](LevelManagerEnum state, bool o) { OnExtraStateOpened(state, o); }));
        _subscriptions.push_back(panel->StartGameAction.Connect([this] { OnGameStarted(); }));
        _subscriptions.push_back(panel->MoveToNextLevelAction.Connect([this](bool isWin) { OnLevelEnded(isWin); }));
        _subscriptions.push_back(panel->BackToMenuTryAction.Connect([this] { OnMenuTranitionRequired(); }));
        _subscriptions.push_back(panel->ResetProgressAction.Connect([this] { ResetBattleProgress(); }));
    }
}

void GameManager::OnDestroy() { _subscriptions.clear(); }

// --- States ----------------------------------------------------------------------------------------------------

void GameManager::SetupLevel(BaseMechanicManager& manager, int level) {
    if (_cameraStateAnimator) {
        // A trigger that the camera has not taken yet (two states set up within one frame) would otherwise be
        // taken after this one and leave the camera on the earlier state.
        if (!_cameraTrigger.empty() && _cameraStateAnimator->IsTriggerSet(_cameraTrigger)) _cameraStateAnimator->ResetTrigger(_cameraTrigger);
        _cameraTrigger = Enum::NameOf(manager.LevelManagerType());
        _cameraStateAnimator->SetTrigger(_cameraTrigger);
    }
    // Read before any caller replaces _previousStateManager, so it names the state being left.
    const LevelManagerEnum previous =
        _previousStateManager ? _previousStateManager->LevelManagerType() : LevelManagerEnum::Default;
    // The arguments go in first so that InitLevel and StartLevel can already rely on the round
    // position, level and previous state.
    manager.SendGameData(RoundPosition(_currentRound, _roundCount), level, previous);
    manager.InitLevel();
    manager.StartLevel();
}

void GameManager::OnGameStarted() {
    // Looked up before anything is closed, so a refused start leaves the present screen and round
    // state as they were.
    BaseMechanicManager* mode = ManagerOf(_currentLevelManager);
    const std::string modeName(Enum::NameOf(_currentLevelManager));
    if (!mode) {
        Engine::Log::Error("GameManager: the battle cannot start: no typing mode is built for " + modeName);
        return;
    }
    if (_audioManager) _audioManager->PlayRandomBackMusic();
    if (_previousStateManager) _previousStateManager->CloseLevel();
    OpenPanel(_currentLevelManager);
    // Set before the mode starts, so an end reported while it is still being set up is accepted.
    // _previousStateManager is not changed here: during play it still names the screen the round
    // was started from.
    _roundState = RoundState::Playing;
    SetupLevel(*mode, ProgressOf(_currentLevelManager));

    Data::PlayerData* record = _dataManager ? &_dataManager->PlayerData() : nullptr;
    {
        Package package;
        Data::LevelData levelData(_currentRound, _roundCount);
        package.LevelData = &levelData;
        package.ManagerType = _currentLevelManager;
        package.PlayerData = record;
        Announce(GameManagerEvents::OnLevelLoaded, package);
    }
    // With 4 rounds this holds for rounds 1, 5, 9 and so on, so a battle reached by playing on is
    // announced like the very first.
    if (RoundPosition(_currentRound, _roundCount) == RoundInfoEnum::FirstBattleRound) {
        if (record)
            AnalyticsManager::Instance().LogStartGameEvent(record->PassedBattleCount, Enum::NameOf(record->ActualSkin), modeName);
        Package package;
        Announce(GameManagerEvents::OnBattleStarted, package);
    }
    AnalyticsManager::Instance().LogRoundGameEvent(Enum::AnalyticsEnum::Game_start_round,
                                                   std::to_string(ShownRound(_currentRound, _roundCount)), modeName);
}

void GameManager::OnExtraStateOpened(LevelManagerEnum state, bool override) {
    if (_audioManager) _audioManager->StopBackMusic();
    if (state == LevelManagerEnum::Default) return;
    BaseMechanicManager* manager = ManagerOf(state);
    if (!manager) {
        Engine::Log::Error("GameManager: no state manager for " + std::string(Enum::NameOf(state)));
        return;
    }
    // Without override the pointer keeps naming the state closed here, which is how a panel's exit
    // finds its way back to it.
    if (_previousStateManager) _previousStateManager->CloseLevel();
    SetupLevel(*manager, 0);
    if (override) _previousStateManager = manager;

    // Listeners get the round text first and the players left second. After round 1 is won they
    // read round 1 with the already reduced count, because the round number advances later.
    Package package;
    package.ManagerType = state;
    package.Messages = {Text(_transitionRoundLocolizeKey, {std::to_string(ShownRound(_currentRound, _roundCount))}),
                        Text(_transitionPlayersLeftLocolizeKey, {std::to_string(_currentRivalCount)})};
    Announce(GameManagerEvents::OnLevelLoaded, package);
}

// The state is closed and set up again from the start, not merely uncovered, since
// OnExtraStateOpened runs its full sequence on it.
void GameManager::OnPreviousExtraStateOpened(bool override) {
    if (!_previousStateManager) return;
    const LevelManagerEnum state = _previousStateManager->LevelManagerType();
    Engine::Log::Info("GameManager: back to " + std::string(Enum::NameOf(state)));
    OpenPanel(state);
    OnExtraStateOpened(state, override);
}

// --- Rounds ----------------------------------------------------------------------------------------------------

void GameManager::OnModeEndGame(bool isWin) {
    // Only the round being played may end by its mode's report; a late or second one is not a new result.
    if (_roundState != RoundState::Playing) return;
    OnLevelEnded(isWin);
}

void GameManager::OnLevelEnded(bool isWin) {
    // While the lose panel waits, only a win gets through, so a second loss is not counted. A win
    // accepted there runs the same path as one earned in play.
    const bool accepted = _roundState == RoundState::Playing || (_roundState == RoundState::AwaitingLoseAnswer && isWin);
    if (!accepted) return;
    BaseMechanicManager* mode = ManagerOf(_currentLevelManager);
    if (!mode) return;
    if (_uiController) _uiController->ClosePanel(PanelTypeEnum::Game);
    // Taken now and passed on, because OnRoundWon ends by advancing the round.
    const int r = _roundCount > 0 ? _currentRound % _roundCount : 0;
    if (isWin)
        OnRoundWon(*mode, r);
    else
        OnRoundLost(*mode, r);
}

void GameManager::OnRoundWon(BaseMechanicManager& mode, int r) {
    // Cleared first, so a report raised by any handler called below is dropped by the check in
    // OnLevelEnded.
    _roundState = RoundState::None;
    const std::string modeName(Enum::NameOf(_currentLevelManager));
    Data::PlayerData* record = _dataManager ? &_dataManager->PlayerData() : nullptr;
    if (_levelProgresses) {
        if (Data::LevelProgressBucket* progress = _levelProgresses->Item(_currentLevelManager)) {
            progress->Progress += 1;
            if (_dataManager) _dataManager->SaveProgress(*_levelProgresses, _currentLevelManager);
        }
    }
    PlaySound(Enum::SoundEnum::Win_Screen);
    AnnounceAchievement(InteractionEvents::OnRaceWon);
    AnnounceAchievement(InteractionEvents::WinInRow);
    if (record && record->ActualSkin == Enum::PersonType::Cop) AnnounceAchievement(InteractionEvents::OnPoliceSkinPlayed);

    LevelManagerEnum next = LevelManagerEnum::Transition;
    GameManagerEvents announcement = GameManagerEvents::OnLevelComplete;
    if (r != 0) {
        // From 100 rivals the quarter is 25 and the half 50, so between 50 and 75 remain. Integer
        // division makes small counts shrink fast: 3 leaves 1.
        const int quarter = _currentRivalCount / 4;
        _currentRivalCount = scene().random().Range(0, quarter) + _currentRivalCount / 2;
    } else {
        _currentRivalCount = _defaultRivalCount;
        // Called before the event is logged, so the event reads the record as LevelPassed leaves
        // it.
        if (_dataManager) _dataManager->LevelPassed();
        if (record)
            AnalyticsManager::Instance().LogGameWinScreenEvent(record->PassedBattleCount, Enum::NameOf(record->ActualSkin), modeName);
        next = LevelManagerEnum::BattleWin;
        announcement = GameManagerEvents::OnBattleComplete;
    }
    OpenPanel(next);
    // Makes OnExtraStateOpened close the mode just played and name it to the next screen as the
    // previous state. The override then puts that screen in its place.
    _previousStateManager = &mode;
    OnExtraStateOpened(next, true);
    {
        Package package;
        Data::LevelData levelData(_currentRound, _roundCount);
        package.Messages = {BattleCaption()};
        package.LevelData = &levelData;
        package.ManagerType = _currentLevelManager;
        Announce(announcement, package);
    }
    AnalyticsManager::Instance().LogRoundGameEvent(Enum::AnalyticsEnum::Game_complete_round, std::to_string(r), modeName);
    MoveToNextLevel();
}

void GameManager::OnRoundLost(BaseMechanicManager& mode, int r) {
    // Round, mode, progress and rival count stay untouched, so a later win from the lose panel
    // still applies to this same round.
    _roundState = RoundState::AwaitingLoseAnswer;
    const std::string modeName(Enum::NameOf(_currentLevelManager));
    if (_uiController) _uiController->OpenPanel(PanelTypeEnum::Loose);
    _previousStateManager = &mode;  // the mode stays set up under the lose panel
    PlaySound(Enum::SoundEnum::Lose_Screen);
    {
        Package package;
        Announce(GameManagerEvents::OnLevelFailured, package);
    }
    AnnounceAchievement(InteractionEvents::OnRaceLost);
    for (int i = 0; i < 2; ++i)
        AnalyticsManager::Instance().LogRoundGameEvent(Enum::AnalyticsEnum::Game_fail_round, std::to_string(r), modeName);
}

void GameManager::MoveToNextLevel() {
    if (!LevelManagers.empty()) {
        // After the last mode the order starts again, independently of the battle's length: with
        // modes A, B, C and 4 rounds, round 4 plays A and the next battle opens with B. The search
        // is by value, so it relies on each mode being listed once. An unlisted mode leads to the
        // first.
        auto it = std::find(LevelManagers.begin(), LevelManagers.end(), _currentLevelManager);
        _currentLevelManager = (it == LevelManagers.end() || std::next(it) == LevelManagers.end()) ? LevelManagers.front() : *std::next(it);
    }
    ++_currentRound;
    Package package;
    Data::LevelData levelData(_currentRound, _roundCount);
    package.LevelData = &levelData;
    package.Messages = {Text(_transitionRoundLocolizeKey, {std::to_string(ShownRound(_currentRound, _roundCount))})};
    Announce(GameManagerEvents::OnLevelIncreased, package);
}

void GameManager::OnMenuTranitionRequired() {
    const int r = _roundCount > 0 ? _currentRound % _roundCount : 0;
    const LevelManagerEnum target = r == 0 ? LevelManagerEnum::Results : LevelManagerEnum::MainMenu;
    // A round left in its middle is closed here: its keyboard, strip and world go with it. (A decided round is
    // the previous state, closed by the state opened next.)
    if (_roundState == RoundState::Playing)
        if (BaseMechanicManager* mode = ManagerOf(_currentLevelManager); mode && mode != _previousStateManager) mode->CloseLevel();
    _roundState = RoundState::None;
    OpenPanel(target);
    {
        Package package;
        Announce(GameManagerEvents::OnBattleEnded, package);
    }
    // The reset comes after this call, so the target screen still receives the position, round
    // text and rival count of the battle being left.
    OnExtraStateOpened(target, true);
    ResetBattleProgress();
}

// Only the place within the battle is reset; the saved progress of each mode is kept.
void GameManager::ResetBattleProgress() {
    _currentLevelManager = LevelManagers.empty() ? LevelManagerEnum::Default : LevelManagers.front();
    _currentRound = 1;
    // A new battle starts from the full count, also on its transition screens.
    _currentRivalCount = _defaultRivalCount;
}

// --- Helpers ---------------------------------------------------------------------------------------------------

BaseMechanicManager* GameManager::ManagerOf(LevelManagerEnum state) const {
    // Null covers both a state without an entry and an entry without a manager, so callers need a
    // single check.
    const LevelManagerBucket* entry = _stateManagers.Item(state);
    return entry ? entry->Manager : nullptr;
}

void GameManager::OpenPanel(LevelManagerEnum state) {
    const LevelManagerBucket* entry = _stateManagers.Item(state);
    if (entry && _uiController) _uiController->OpenPanel(entry->PanelType);
}

int GameManager::ProgressOf(LevelManagerEnum mode) const {
    const Data::LevelProgressBucket* entry = _levelProgresses ? _levelProgresses->Item(mode) : nullptr;
    // A mode without a stored entry plays at level 1.
    return entry ? entry->Progress : 1;
}

std::string GameManager::Text(std::string_view key, const std::vector<std::string>& args) const {
    if (!_localization) return std::string(key);
    return args.empty() ? Localize(*_localization, key) : Localize(*_localization, key, args);
}

std::string GameManager::BattleCaption() const {
    // Whole battles finished so far: rounds 1 to 3 of 4 give 0, round 4 gives 1. It is right for a
    // battle's last win only because the caption is built before the round advances.
    return Text(_lobbyBattleLocolizeKey) + std::to_string(_roundCount > 0 ? _currentRound / _roundCount : 0);
}

void GameManager::Announce(GameManagerEvents event, Package& package) {
    package.Event = event;
    // The base is named because both publishers declare RaiseOnTriggered, and an unqualified call
    // would be ambiguous.
    Announcements::RaiseOnTriggered(package);
}

void GameManager::AnnounceAchievement(InteractionEvents event) {
    // The one package is reused, so its Event holds only until the next achievement is announced.
    _achievementPackage.Event = event;
    AchievementEvent::RaiseOnTriggered(_achievementPackage);
}

void GameManager::PlaySound(Enum::SoundEnum sound) {
    if (_audioManager) _audioManager->PlaySound(sound);
}

}  // namespace Assets::Scripts::Managers
