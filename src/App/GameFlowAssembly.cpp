/*
 * Turns GameFlow.json into the running flow: it reads the screen states and typing modes, builds
 * or collects a manager for each, and checks that the tables fit together. AssembleGameFlow keeps
 * the content in the services, creates the screen states, calls the given assembler for the modes,
 * derives the camera rig from the same two lists and fills the game manager's tables.
 * CheckGameFlow comes last because it judges those filled tables, throwing on an entry that cannot
 * work. A mode with no manager is no error; it is returned and ends up in unplayableModes. The
 * order of the mode list matters, since cohorts name modes by index.
 */
#include "App/GameFlowAssembly.h"

#include <algorithm>
#include <set>
#include <string>

#include "App/EconomyAssembly.h"
#include "App/GameServices.h"
#include "App/PanelsAssembly.h"
#include "App/ServicesAssembly.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Data/SO/CohortLibrarySO.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/EconomyContent.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"
#include "Scripts/Managers/BattleWinManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/InputTextManager.h"
#include "Scripts/Managers/ShopManager.h"
#include "Scripts/Managers/StateTables.h"

namespace App {

namespace {

using namespace Assets::Scripts;
using Enum::LevelManagerEnum;
using Enum::LevelManagerEvents;
using Enum::PanelTypeEnum;
using Helpers::DataServices::JsonReader;

std::string Name(LevelManagerEnum state) { return std::string(Enum::NameOf(state)); }

// Both lists use the same state enum and differ only in the field that holds it: `key` is "state"
// for the screens and "mode" for the typing modes. File order is kept, which the cohort indices
// depend on.
std::vector<GameFlowEntry> ReadEntries(const JsonReader& file, const char* field, const char* key) {
    std::vector<GameFlowEntry> entries;
    for (const JsonReader& item : file.Array(field))
        entries.push_back({item.Enum<LevelManagerEnum>(key), item.Enum<PanelTypeEnum>("panel")});
    return entries;
}

// The states the game manager opens by itself; each must be in the table.
constexpr LevelManagerEnum kOpenedStates[] = {LevelManagerEnum::MainMenu, LevelManagerEnum::FakeLobby, LevelManagerEnum::Transition,
                                              LevelManagerEnum::BattleWin, LevelManagerEnum::Results, LevelManagerEnum::Shop};

template <class T>
T& AddState(Engine::Scene& scene, Engine::GameObject& root, LevelManagerEnum key) {
    auto& state = scene.CreateObject(Name(key) + "State", &root.transform()).AddComponent<T>();
    // AssembleGameFlow pairs a state object with its flow entry by this key, so it has to be set
    // before the tables are filled.
    state._levelManagerType = key;
    return state;
}

}  // namespace

// Checks only what the file can tell by itself. Whether an entry has a manager and a panel is left
// to CheckGameFlow, once those objects exist.
GameFlowContent LoadGameFlowContent(const std::filesystem::path& assetsDir) {
    const JsonReader file = JsonReader::FromFile(assetsDir / "GameFlow.json");
    GameFlowContent flow;
    // Kept for the messages of CheckGameFlow, which gets the content without the reader.
    flow.source = "GameFlow.json";
    flow.roundCount = file.Int("roundCount");
    if (flow.roundCount < 1) file.FailAt("roundCount", "must be at least 1");
    flow.defaultRivalCount = file.Int("defaultRivalCount");
    if (flow.defaultRivalCount < 1) file.FailAt("defaultRivalCount", "must be at least 1");
    flow.useCohort = file.Bool("useCohort");
    flow.states = ReadEntries(file, "states", "state");
    flow.modes = ReadEntries(file, "modes", "mode");
    // An empty "states" list passes here and is caught in CheckGameFlow by the states that must be
    // present.
    if (flow.modes.empty()) file.FailAt("modes", "lists no typing mode");
    return flow;
}

// Stops at the first fault, going through the states, the required states, the modes and then the
// cohorts. The result lists the modes without a manager in file order, and is empty when every
// mode can be played.
std::vector<LevelManagerEnum> CheckGameFlow(const GameFlowContent& flow, const Managers::LevelManagerLibrary& states,
                                            const Managers::UIPanelLibrary& panels, const Data::CohortLibrarySO& cohorts,
                                            const std::string& cohortSource) {
    const auto fail = [&](const std::string& entry, const std::string& what) {
        throw Engine::FatalError(flow.source + ": " + entry + ": " + what);
    };
    // A bucket that exists but holds no controller counts as missing too.
    const auto panelMissing = [&](PanelTypeEnum panel) {
        const Managers::UIPanelBucket* entry = panels.Item(panel);
        return !entry || !entry->Controller;
    };
    // Shared by both lists, because states and modes end up in the one manager table and a key may
    // stand there only once.
    std::set<LevelManagerEnum> seen;
    for (std::size_t i = 0; i < flow.states.size(); ++i) {
        const GameFlowEntry& e = flow.states[i];
        const std::string entry = "states[" + std::to_string(i) + "] (" + Name(e.state) + ")";
        if (!seen.insert(e.state).second) fail(entry, "the state is listed twice");
        const Managers::LevelManagerBucket* bucket = states.Item(e.state);
        // Both tests are needed: AssembleGameFlow adds a bucket with a null manager when nothing
        // matches the entry. A typing mode listed under "states" therefore stops here, as only the
        // screen states are matched for that list.
        if (!bucket || !bucket->Manager) fail(entry, "no state manager is built for this state");
        if (panelMissing(e.panel)) fail(entry, "the panel " + std::string(Enum::NameOf(e.panel)) + " is not in the panel table");
    }
    // Has to run before the modes are added to `seen`; otherwise a required state listed only as a
    // mode would pass.
    for (LevelManagerEnum required : kOpenedStates)
        if (!seen.count(required)) fail("states", "the game opens " + Name(required) + ", which has no entry");

    std::vector<LevelManagerEnum> unplayable;
    for (std::size_t i = 0; i < flow.modes.size(); ++i) {
        const GameFlowEntry& e = flow.modes[i];
        const std::string entry = "modes[" + std::to_string(i) + "] (" + Name(e.state) + ")";
        if (!seen.insert(e.state).second) fail(entry, "the mode is listed twice, or also as a state");
        if (panelMissing(e.panel)) fail(entry, "the panel " + std::string(Enum::NameOf(e.panel)) + " is not in the panel table");
        const Managers::LevelManagerBucket* bucket = states.Item(e.state);
        // Unlike a screen state, a mode without a manager is only noted, so the rest of the game
        // can still be assembled.
        if (!bucket || !bucket->Manager) unplayable.push_back(e.state);
    }

    const int modeCount = static_cast<int>(flow.modes.size());
    for (std::size_t i = 0; i < cohorts.Cohorts.size(); ++i) {
        const Data::Cohort& cohort = cohorts.Cohorts[i];
        for (std::size_t j = 0; j < cohort.Values.size(); ++j) {
            const int v = cohort.Values[j];
            // Values are zero-based positions in the mode list. With 3 modes, 0 to 2 pass, while
            // -1 and 3 throw.
            if (v < 0 || v >= modeCount)
                throw Engine::FatalError(cohortSource + ": Cohorts[" + std::to_string(i) + "] (" + std::string(Enum::NameOf(cohort.CohortEnum)) +
                                         "): Values[" + std::to_string(j) + "] = " + std::to_string(v) + " is not an index of the " +
                                         std::to_string(modeCount) + " modes of " + flow.source);
            // The word-order mode never reports the end of a round: a battle through it would never end.
            if (flow.modes[static_cast<std::size_t>(v)].state == LevelManagerEnum::WordOrder)
                throw Engine::FatalError(cohortSource + ": Cohorts[" + std::to_string(i) + "] (" + std::string(Enum::NameOf(cohort.CohortEnum)) +
                                         "): Values[" + std::to_string(j) + "] names WordOrder, a mode that cannot finish a round");
        }
    }
    return unplayable;
}

GameFlowObjects AssembleGameFlow(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                 const ServicesObjects& serviceObjects, const PanelsObjects& panels, const ModeAssembler& modes,
                                 const TypingUiObjects& typingUi) {
    // Content already placed in the services is used as it is, and the file is read only when
    // there is none.
    if (!services.gameFlow) services.gameFlow = std::make_unique<GameFlowContent>(LoadGameFlowContent(services.assetsDir));
    const GameFlowContent& flow = *services.gameFlow;
    auto& content = *services.economy;
    GameFlowObjects objects;
    // Set before the mode assembler is called below, since the modes look for the typing UI in
    // `objects`.
    objects.typingUi = typingUi;

    auto& root = scene.CreateObject("GameFlow");
    objects.inputTextManager = &scene.CreateObject("InputTextManager", &root.transform()).AddComponent<Managers::InputTextManager>();
    if (typingUi.stripFeed) typingUi.stripFeed->_bridge = objects.inputTextManager;  // the strip shows the bridge's text

    // --- Screen states ---------------------------------------------------------------------------------------
    objects.mainMenu = &AddState<Managers::MainMenuManager>(scene, root, LevelManagerEnum::MainMenu);
    objects.mainMenu->_battleText = panels.battleCaption;
    objects.mainMenu->_localization = services.localization.get();
    objects.lobby = &AddState<Managers::FakeLobbyManager>(scene, root, LevelManagerEnum::FakeLobby);
    objects.transition = &AddState<Managers::InterstitialStateManager>(scene, root, LevelManagerEnum::Transition);
    objects.battleWin = &AddState<Managers::BattleWinManager>(scene, root, LevelManagerEnum::BattleWin);
    objects.battleWin->_availablePersons = content.Catalogues();
    objects.results = &AddState<Managers::ResultWindowManager>(scene, root, LevelManagerEnum::Results);
    objects.results->_audioManager = serviceObjects.audio;
    objects.shop = &AddState<Managers::ShopManager>(scene, root, LevelManagerEnum::Shop);
    // A new screen state must be added here as well: this list connects it to the record receiver
    // and is searched for the manager of each "states" entry. Left out, its entry would get a null
    // manager and CheckGameFlow would throw.
    const std::vector<Managers::ExtraManager*> screens = {objects.mainMenu, objects.lobby,   objects.transition,
                                                          objects.battleWin, objects.results, objects.shop};

    // Every screen state asks for the record; the battle win and the shop also spend coins and grant heroes.
    for (Managers::ExtraManager* state : screens) economy.receiver->_invokers.emplace_back(state);
    // The casts give the braced list a single element type; the two pointers have different types.
    for (Managers::ExtraManager* state : {static_cast<Managers::ExtraManager*>(objects.battleWin), static_cast<Managers::ExtraManager*>(objects.shop)}) {
        economy.currencyVendor->_invokers.emplace_back(state);
        economy.itemVendor->_invokers.emplace_back(state);
    }
    // The leaderboard gate looks again whenever the menu, the battle win or the results are set up: the battle
    // win comes after a passed battle is counted and before the results panel shows its buttons.
    panels.leaderboardGate->_invokers = {objects.mainMenu, objects.battleWin, objects.results};
    panels.leaderboardGate->_invokingEvents = {LevelManagerEvents::OnStateCreated, LevelManagerEvents::OnSetupStateLoaded};

    // --- Typing modes ----------------------------------------------------------------------------------------
    const std::vector<Managers::BaseMechanicManager*> modeManagers = modes ? modes(scene, services, economy, panels, objects)
                                                                           : std::vector<Managers::BaseMechanicManager*>{};

    // --- Camera rig: one state and one trigger per state of the flow -----------------------------------------
    services.cameraStates = std::make_unique<Engine::AnimatorController>();
    // State and trigger both carry the entry's name, so a state added to the file gets its camera
    // state without a code change. A key listed twice is added twice here, then refused by
    // CheckGameFlow.
    for (const auto* list : {&flow.states, &flow.modes}) {
        for (const GameFlowEntry& e : *list) {
            services.cameraStates->states.push_back({Name(e.state), 1.0f, true, "camera"});
            services.cameraStates->transitions.push_back({"", Name(e.state), Engine::AnimatorTransition::Condition::Trigger, Name(e.state)});
        }
    }
    objects.cameraAnimator = &scene.CreateObject("CameraRig").AddComponent<Engine::Animator>();
    // The animator gets a plain pointer; the controller belongs to `services`, which must keep it
    // for as long as the animator uses it.
    objects.cameraAnimator->controller = services.cameraStates.get();

    // --- Game manager ----------------------------------------------------------------------------------------
    auto& game = scene.CreateObject("GameManager").AddComponent<Managers::GameManager>();
    objects.gameManager = &game;
    // Adds the bucket even when `manager` is null, leaving CheckGameFlow to decide whether that is
    // fatal or just an unplayable mode.
    const auto addEntry = [&](const GameFlowEntry& e, Managers::BaseMechanicManager* manager) {
        Managers::LevelManagerBucket bucket;
        bucket.SetKey(e.state);
        bucket.Name = Name(e.state);
        bucket.Manager = manager;
        bucket.PanelType = e.panel;
        game._stateManagers.Content().push_back(bucket);
    };
    for (const GameFlowEntry& e : flow.states) {
        Managers::BaseMechanicManager* manager = nullptr;
        for (Managers::ExtraManager* state : screens)
            if (state->LevelManagerType() == e.state) manager = state;
        addEntry(e, manager);
    }
    for (const GameFlowEntry& e : flow.modes) {
        Managers::BaseMechanicManager* manager = nullptr;
        // The assembler may return null entries, which are skipped.
        for (Managers::BaseMechanicManager* mode : modeManagers)
            if (mode && mode->LevelManagerType() == e.state) manager = mode;
        addEntry(e, manager);
        // Unplayable modes are added too, so positions here stay equal to those in flow.modes:
        // index 2 is the third mode in both, even if the second has no manager.
        game.LevelManagers.push_back(e.state);
    }
    // The panel table comes from the UI controller's own list, so a flow entry can only name a
    // panel that was registered there.
    for (Controllers::BaseUIPanelController* panel : panels.uiController->_uiPanels) {
        Managers::UIPanelBucket bucket;
        bucket.SetKey(panel->PanelType());
        bucket.Name = std::string(Enum::NameOf(panel->PanelType()));
        bucket.Controller = panel;
        game._canvaces.Content().push_back(bucket);
    }
    game._cohortLibrary = content.Cohorts.get();
    game._uiController = panels.uiController;
    game._cameraStateAnimator = objects.cameraAnimator;
    game._defaultRivalCount = flow.defaultRivalCount;
    game._roundCount = flow.roundCount;
    game._dataManager = economy.dataManager;
    game._audioManager = serviceObjects.audio;
    game.UseCohort = flow.useCohort;
    game._application = services.application.get();
    game._localization = services.localization.get();
    // Won and lost rounds count towards the achievements.
    economy.achievementManager->_invokers.emplace_back(&game);

    // Needs both tables filled; any earlier, the first state entry would fail for want of a
    // manager or a panel.
    objects.unplayableModes = CheckGameFlow(flow, game._stateManagers, game._canvaces, *content.Cohorts);
    return objects;
}

}  // namespace App
