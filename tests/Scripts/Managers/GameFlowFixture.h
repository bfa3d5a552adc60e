/*
 * Builds a complete battle loop that a test drives through panel actions and round endings, then
 * checks through a text log and copied announcements. The GameFlow constructor works in dependency
 * order: panels, UI controller, camera, game manager, states and modes, then the data chain and
 * the listeners, as later parts take pointers to earlier ones. Boot is a separate call, so a test
 * can still adjust the wiring before anything runs. From then on a test raises an action or ends a
 * mode's round, and the states and modes write the steps they receive into the shared log.
 */
#pragma once
// A game flow for tests: the data manager of the economy fixture, recording stand-ins for the screen states
// and the typing modes, plain panels, the UI controller, a camera animator and the game manager wired as the
// game's assembly wires them. Everything the states, modes and game manager do lands in one readable log.

#include <string>
#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/LevelData.h"
#include "Scripts/EconomyFixture.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/Managers/ExtraManager.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Managers/GameManager.h"

namespace GameFlowTest {

using namespace EconomyTest;
using Enum::GameManagerEvents;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;
namespace Controllers = Assets::Scripts::Controllers;

// Gives a std::string that can be joined with +; scene objects and log entries both use it, so
// their names match.
inline std::string Name(LevelManagerEnum state) { return std::string(Enum::NameOf(state)); }

// A screen state that logs every protocol step ("Transition.InitLevel").
class RecordingState final : public Managers::ExtraManager {
public:
    std::vector<std::string>* log = nullptr;
    // The note is written before the base announces, so the step stands in the log ahead of
    // anything a listener adds in response. The other overrides that call the base keep this
    // order.
    void CreateLevel() override { Note("CreateLevel"); ExtraManager::CreateLevel(); }
    void StartLevel() override { Note("StartLevel"); ExtraManager::StartLevel(); }
    void CloseLevel() override { Note("CloseLevel"); ExtraManager::CloseLevel(); }
    void InitLevel() override { Note("InitLevel"); ExtraManager::InitLevel(); }
    void SendGameData(Enum::RoundInfoEnum info, int level, LevelManagerEnum previous) override {
        // Gives entries such as "Transition.SendGameData(1,2,KeyDash)" for an intermediate round,
        // level 2, after KeyDash. The base is not called, as it ignores these arguments.
        Note("SendGameData(" + std::to_string(static_cast<int>(info)) + "," + std::to_string(level) + "," + Name(previous) + ")");
    }

private:
    // The prefix is read from _levelManagerType at each call, so that field must be set before the
    // first step. A null log makes the state silent.
    void Note(const std::string& step) const {
        if (log) log->push_back(Name(_levelManagerType) + "." + step);
    }
};

// A typing mode stand-in: logs the protocol and ends its round when a test says so.
class StubMode final : public Managers::BaseMechanicManager {
public:
    std::vector<std::string>* log = nullptr;
    void CreateLevel() override { Note("CreateLevel"); }
    void StartLevel() override { Note("StartLevel"); }
    void CloseLevel() override { Note("CloseLevel"); }
    void InitLevel() override { Note("InitLevel"); }
    void SendGameData(Enum::RoundInfoEnum info, int level, LevelManagerEnum previous) override {
        Note("SendGameData(" + std::to_string(static_cast<int>(info)) + "," + std::to_string(level) + "," + Name(previous) + ")");
    }
    // Raises the mode's own end action, so the round's result reaches whoever subscribed to it
    // without any typing being simulated.
    void End(bool isWin) { EndGameAction.Raise(isWin); }

private:
    void Note(const std::string& step) const {
        if (log) log->push_back(Name(_levelManagerType) + "." + step);
    }
};

// What the game manager announced, copied out of the package.
struct Announcement {
    // Holds values instead of the package's pointers, so later changes to the level data or the
    // record do not alter what was heard.
    GameManagerEvents event;
    LevelManagerEnum managerType;
    std::vector<std::string> messages;
    int currentLevel = -1;  // -1: no LevelData
    int levelCount = -1;
    bool hasRecord = false;
};

class GameManagerListener final : public Corvel::DI::InterfaceDependencyInjection<GameManagerEvents> {
public:
    std::vector<Announcement> heard;
    void RequireUpdate(const Packer& args) override {
        // Only the first three fields are given here; the rest keep their defaults, so missing
        // level data reads as -1 for both numbers and not as level 0.
        Announcement a{args.Event, args.ManagerType, args.Messages};
        if (args.LevelData) {
            a.currentLevel = args.LevelData->CurrentLevel;
            a.levelCount = args.LevelData->LevelCount;
        }
        a.hasRecord = args.PlayerData != nullptr;
        heard.push_back(std::move(a));
    }
    // Strips the details so that a test can compare the whole sequence of events with one expected
    // list.
    [[nodiscard]] std::vector<GameManagerEvents> Events() const {
        std::vector<GameManagerEvents> out;
        for (const auto& a : heard) out.push_back(a.event);
        return out;
    }
};

// Listens to the game manager on its InteractionEvents channel and keeps every event in order,
// repeats included.
class AchievementListener final : public Corvel::DI::InterfaceDependencyInjection<Enum::InteractionEvents> {
public:
    std::vector<Enum::InteractionEvents> heard;
    void RequireUpdate(const Packer& args) override { heard.push_back(args.Event); }
};

// The header row names the languages, and the constructor selects the English column. "Round {0}"
// becomes "Round 2" for 2, whereas the battle text has no placeholder.
inline constexpr const char* kTexts =
    "Key,Russian,English\n"
    "Transition.Round,Раунд {0},Round {0}\n"
    "Transition.PlayersLeft,Осталось игроков: {0},Players left: {0}\n"
    "LobbyScreen.Battle,Битва,Battle\n";

// Must stay where it was built: the constructor hands the addresses of log, table, camera and the
// economy's cohorts to scene objects, and a copy would leave those objects pointing at the first
// instance.
struct GameFlow {
    // The modes in authored order, and the screen states of the table.
    static constexpr LevelManagerEnum kModes[] = {LevelManagerEnum::KeyDash, LevelManagerEnum::RunWithObstacles,
                                                  LevelManagerEnum::TypeAndThrow, LevelManagerEnum::TowerType};
    // Panel names do not follow state names here: Transition shows the Win panel and BattleWin
    // shows the Interstitial one. The helpers further down raise their actions on panels, so they
    // depend on exactly this pairing.
    static constexpr std::pair<LevelManagerEnum, PanelTypeEnum> kStates[] = {
        {LevelManagerEnum::MainMenu, PanelTypeEnum::Main},          {LevelManagerEnum::FakeLobby, PanelTypeEnum::Lobby},
        {LevelManagerEnum::Transition, PanelTypeEnum::Win},         {LevelManagerEnum::BattleWin, PanelTypeEnum::Interstitial},
        {LevelManagerEnum::Results, PanelTypeEnum::Results},       {LevelManagerEnum::Shop, PanelTypeEnum::Shop}};
    // Game and Loose have no entry in kStates: Game is shared by all the typing modes, and Loose
    // is the only pop-up.
    static constexpr std::pair<PanelTypeEnum, Enum::PanelOpenTypeEnum> kPanels[] = {
        {PanelTypeEnum::Main, Enum::PanelOpenTypeEnum::Main},       {PanelTypeEnum::Lobby, Enum::PanelOpenTypeEnum::Main},
        {PanelTypeEnum::Game, Enum::PanelOpenTypeEnum::Main},       {PanelTypeEnum::Loose, Enum::PanelOpenTypeEnum::PopUp},
        {PanelTypeEnum::Win, Enum::PanelOpenTypeEnum::Main},        {PanelTypeEnum::Interstitial, Enum::PanelOpenTypeEnum::Main},
        {PanelTypeEnum::Results, Enum::PanelOpenTypeEnum::Main},    {PanelTypeEnum::Shop, Enum::PanelOpenTypeEnum::Main}};

    // The cohort list replaces the library's content with a single cohort, so a test decides its
    // numbers directly; the seed is passed on to the economy.
    explicit GameFlow(std::vector<int> cohort = {0, 1, 2, 3}, std::uint64_t seed = 1234) : economy(seed), table() {
        economy.cohorts.Cohorts = {Data::Cohort{Enum::CohortEnum::C, std::move(cohort)}};
        table.LoadFromString(kTexts, "texts");
        (void)table.SetLanguage("English");
        Engine::Scene& s = economy.scene();

        auto& ui = s.CreateObject("UI");
        for (auto [type, openType] : kPanels) {
            auto& go = s.CreateObject("Panel" + std::to_string(static_cast<int>(type)), &ui.transform());
            auto& canvas = go.AddComponent<Engine::Canvas>();
            // Only the main panel starts visible, in agreement with the start panel given to the
            // UI controller below.
            canvas.SetEnabled(type == PanelTypeEnum::Main);
            auto& panel = go.AddComponent<Controllers::BaseUIPanelController>();
            panel._panelCanvas = &canvas;
            panel._panelType = type;
            panel._panelOpenType = openType;
            panels[type] = &panel;
        }
        uiController = &ui.AddComponent<Controllers::UIController>();
        // Walks kPanels again and not the map, since a std::map iterates by key and would lose the
        // table's order.
        for (auto [type, openType] : kPanels) uiController->_uiPanels.push_back(panels[type]);
        uiController->_startPanel = panels[PanelTypeEnum::Main];

        camera.states.push_back(Engine::AnimatorState{"Idle", 1.0f, true, "idle"});
        auto& rig = s.CreateObject("CameraRig");
        animator = &rig.AddComponent<Engine::Animator>();
        animator->controller = &camera;

        auto& go = s.CreateObject("GameManager");
        game = &go.AddComponent<Managers::GameManager>();
        game->_dataManager = economy.data;
        game->_cohortLibrary = &economy.cohorts;
        game->_uiController = uiController;
        game->_cameraStateAnimator = animator;
        game->_localization = &table;
        // Each state goes into the map for the test's use and into the game manager's table with
        // its panel; the type is set first because it is also the log prefix.
        for (auto [state, panel] : kStates) {
            auto& stateObject = s.CreateObject(Name(state));
            auto& manager = stateObject.AddComponent<RecordingState>();
            manager._levelManagerType = state;
            manager.log = &log;
            states[state] = &manager;
            AddEntry(state, &manager, panel);
        }
        for (LevelManagerEnum mode : kModes) {
            auto& modeObject = s.CreateObject(Name(mode));
            auto& manager = modeObject.AddComponent<StubMode>();
            manager._levelManagerType = mode;
            manager.log = &log;
            modes[mode] = &manager;
            AddEntry(mode, &manager, PanelTypeEnum::Game);
            // Modes, unlike screen states, are also listed in LevelManagers, and in the order of
            // kModes, so reordering that array changes the game manager's list.
            game->LevelManagers.push_back(mode);
        }
        for (auto [type, openType] : kPanels) {
            Managers::UIPanelBucket entry;
            entry.SetKey(type);
            entry.Controller = panels[type];
            game->_canvaces.Content().push_back(entry);
        }
        // Two progress entries: KeyDash and TowerType keep a level, the other two play level 1.
        economy.data->_playerProgresses.Content().clear();
        // The progress names are spelled out because they cannot be derived from the mode:
        // TowerType is stored under "TowerProgress".
        for (auto [mode, key] : {std::pair{LevelManagerEnum::KeyDash, "KeyDashProgress"}, std::pair{LevelManagerEnum::TowerType, "TowerProgress"}}) {
            Data::LevelProgressBucket entry;
            entry.SetKey(mode);
            entry.Name = key;
            economy.data->_playerProgresses.Content().push_back(entry);
        }

        // The states get the record through the receiver and the conductor, as in the game.
        auto& conductors = s.CreateObject("PlayerDataConductors");
        auto& receiver = conductors.AddComponent<Assets::Scripts::Helpers::DataServices::PlayerDataReceiver>();
        // Maps a state's creation to a data request. A created state asks the receiver, which
        // passes the request on as OnDataRequired, and the conductor answers from the data
        // manager.
        receiver._invokationBoxes = {{Enum::DataEvents::OnDataRequired, {Enum::LevelManagerEvents::OnStateCreated}}};
        // Has to run after the loop that fills states; the modes are not added, so they get no
        // record this way.
        for (auto& [state, manager] : states) receiver._invokers.emplace_back(manager);
        auto& conductor = conductors.AddComponent<Assets::Scripts::Helpers::DataServices::PlayerDataConductor>();
        conductor._dataManager = economy.data;
        // The conductor listens to the receiver and not to the states, which keeps the receiver as
        // the only link between them.
        conductor._invokers = {Engine::Ref<Engine::Component>(&receiver)};

        listener = &s.CreateObject("Listener").AddComponent<GameManagerListener>();
        listener->_invokers = {Engine::Ref<Engine::Component>(game)};
        achievements = &s.CreateObject("Achievements").AddComponent<AchievementListener>();
        achievements->_invokers = {Engine::Ref<Engine::Component>(game)};
    }

    // Takes the base type so that states and modes share one table. It appends without looking for
    // an existing key, so each state should be added once.
    void AddEntry(LevelManagerEnum state, Managers::BaseMechanicManager* manager, PanelTypeEnum panel) {
        Managers::LevelManagerBucket entry;
        entry.SetKey(state);
        entry.Manager = manager;
        entry.PanelType = panel;
        game->_stateManagers.Content().push_back(entry);
    }

    // Runs one frame after booting, so a test begins with the first update already done.
    void Boot() {
        economy.scene().Boot();
        economy.driver.Step();
    }
    Data::PlayerData& record() { return economy.record(); }
    Controllers::BaseUIPanelController& Panel(PanelTypeEnum type) { return *panels.at(type); }
    StubMode& Mode(LevelManagerEnum mode) { return *modes.at(mode); }
    // Usable only while a typing mode is current: for a screen state such as Results, the map's
    // at() throws std::out_of_range.
    StubMode& CurrentMode() { return Mode(game->CurrentLevelManager()); }
    [[nodiscard]] PanelTypeEnum CurrentMainPanel() const {
        auto* p = uiController->CurrentMainPanel();
        // Having no main panel is reported as Default, so callers can compare the result without a
        // null check.
        return p ? p->PanelType() : PanelTypeEnum::Default;
    }

    // The player's way through a battle, as the panels raise it.
    void StartFromMenu() {
        Panel(PanelTypeEnum::Main).OpenExtraStateAction.Raise(LevelManagerEnum::FakeLobby, true);
        Panel(PanelTypeEnum::Lobby).StartGameAction.Raise();
    }
    void NextRoundFromTransition() { Panel(PanelTypeEnum::Win).StartGameAction.Raise(); }
    void ResultsFromBattleWin() { Panel(PanelTypeEnum::Interstitial).OpenExtraStateAction.Raise(LevelManagerEnum::Results, true); }
    void NewBattleFromResults() { Panel(PanelTypeEnum::Results).StartGameAction.Raise(); }
    // Wins the current round, then goes on from wherever the win lands (transition, or battle win and results).
    void WinRoundAndGoOn() {
        // Read before the round ends, since ending it may move the round counter. Round 3 gives 3
        // % 4 = 3 and goes on through the transition; round 4 gives 0 and goes through battle win
        // and results into a new battle. The 4 is fixed here and does not follow the cohort passed
        // to the constructor.
        const bool last = game->CurrentRound() % 4 == 0;
        CurrentMode().End(true);
        if (last) {
            ResultsFromBattleWin();
            NewBattleFromResults();
        } else {
            NextRoundFromTransition();
        }
    }

    Economy economy;
    Engine::LocalizationTable table;
    Engine::AnimatorController camera;
    std::vector<std::string> log;
    // These maps and the pointers below only look up objects created in the scene; they own
    // nothing and are valid only as long as economy keeps that scene.
    std::map<PanelTypeEnum, Controllers::BaseUIPanelController*> panels;
    std::map<LevelManagerEnum, RecordingState*> states;
    std::map<LevelManagerEnum, StubMode*> modes;
    Controllers::UIController* uiController = nullptr;
    Engine::Animator* animator = nullptr;
    Managers::GameManager* game = nullptr;
    GameManagerListener* listener = nullptr;
    AchievementListener* achievements = nullptr;
};

}  // namespace GameFlowTest
