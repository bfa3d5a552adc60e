// The shipped game flow: a whole battle through the assembled scene with stand-in typing modes (the won rounds
// through the real win panel, the won battle through the real chest room), the data check
// of the authored flow, the player record at boot, and the leaderboard gate.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <fstream>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "App/LeaveBattleQuestion.h"
#include "App/StorageAssembly.h"
#include "GameFixture.h"
#include "Scripts/Controllers/UIControllers/BaseUIPanelController.h"
#include "Scripts/Controllers/UIControllers/BattleWinUIController.h"
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Controllers/UIControllers/LobbyUIPanelController.h"
#include "Scripts/Controllers/UIControllers/UIController.h"
#include "Scripts/Controllers/UIControllers/WinUIPanelController.h"
#include "Scripts/Helpers/DataServices/RewardsContent.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundCounter.h"
#include "Scripts/Controllers/PlayerConrollers/HeroControllers.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"
#include "Scripts/Enum/EnumNames.h"
#include "Scripts/Managers/BaseMechanicManager.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/ExtraStates.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace {

using namespace Assets::Scripts;
using AppTest::GameFixture;
using AppTest::TempDir;
using Enum::GameManagerEvents;
using Enum::LevelManagerEnum;
using Enum::PanelTypeEnum;

std::string Name(LevelManagerEnum state) { return std::string(Enum::NameOf(state)); }

// A typing mode stand-in: logs its visits and ends its round when the test says so.
class StubMode final : public Managers::BaseMechanicManager {
public:
    std::vector<std::string>* log = nullptr;
    void CreateLevel() override {}
    void SendGameData(Enum::RoundInfoEnum, int, LevelManagerEnum) override {}
    void InitLevel() override {}
    void StartLevel() override { log->push_back(Name(_levelManagerType)); }
    void CloseLevel() override {}
    void End(bool isWin) { EndGameAction.Raise(isWin); }
};

class Announcements final : public Corvel::DI::InterfaceDependencyInjection<GameManagerEvents> {
public:
    std::vector<std::pair<GameManagerEvents, Packer>> heard;
    void RequireUpdate(const Packer& args) override { heard.emplace_back(args.Event, args); }
};

struct ShippedGame {
    GameFixture f;
    std::vector<std::string> played;
    std::map<LevelManagerEnum, StubMode*> modes;
    App::GameFlowObjects flow;
    Announcements* heard = nullptr;

    // Builds the shipped scene with a stand-in for every mode of the flow; `withModes` false builds it with no
    // typing mode at all.
    explicit ShippedGame(bool withModes = true, const std::filesystem::path& assets = TB_ASSETS_DIR,
                         const std::filesystem::path& userData = {})
        : f(assets) {
        if (!userData.empty()) f.services.userDataDir = userData;
        App::ModeAssembler stubs = [this](Engine::Scene& scene, App::GameServices& services, const App::EconomyObjects&,
                                          const App::PanelsObjects&, const App::GameFlowObjects&) {
            std::vector<Managers::BaseMechanicManager*> built;
            for (const App::GameFlowEntry& e : services.gameFlow->modes) {
                auto& mode = scene.CreateObject(Name(e.state)).AddComponent<StubMode>();
                mode._levelManagerType = e.state;
                mode.log = &played;
                modes[e.state] = &mode;
                built.push_back(&mode);
            }
            return built;
        };
        const App::ModeAssembler none = [](Engine::Scene&, App::GameServices&, const App::EconomyObjects&,
                                           const App::PanelsObjects&, const App::GameFlowObjects&) {
            return std::vector<Managers::BaseMechanicManager*>{};
        };
        flow = App::AssembleGame(f.scene(), f.services, withModes ? stubs : none);
        heard = &f.scene().CreateObject("Heard").AddComponent<Announcements>();
        heard->_invokers = {Engine::Ref<Engine::Component>(flow.gameManager)};
    }
    void Boot() {
        f.scene().Boot();
        f.driver.Step();
    }
    Managers::GameManager& game() { return *flow.gameManager; }
    Controllers::UIController& ui() { return *f.scene().FindFirst<Controllers::UIController>(true); }
    template <class T>
    T& Panel() { return *f.scene().FindFirst<T>(true); }
    Controllers::BaseUIPanelController& PanelOf(PanelTypeEnum type) {
        for (auto* p : ui()._uiPanels)
            if (p->PanelType() == type) return *p;
        throw std::logic_error("no panel");
    }
    [[nodiscard]] PanelTypeEnum MainPanel() { return ui().CurrentMainPanel()->PanelType(); }
    std::string Text(std::string_view key, std::vector<std::string> args = {}) {
        return Managers::Localize(*f.services.localization, key, args);
    }
    // What the lobby simulator does when its count ends (it is not built yet): show the start panel.
    void LobbyCountEnds() { Panel<Controllers::LobbyUIPanelController>().OpenInnerPanel(Enum::LobbyPanelType::StartGame); }
    // From the menu through the lobby into the first round; false when a button did not take the tap.
    bool StartFirstBattle() {
        if (!Panel<Controllers::MainUIPanelController>()._prepareGameButton->Click()) return false;
        LobbyCountEnds();
        return Panel<Controllers::LobbyUIPanelController>()._startGameButton->Click();
    }
    Data::PlayerData& record() { return f.scene().FindFirst<Managers::DataManager>(true)->PlayerData(); }
    // The players-left text of every transition announced so far.
    std::vector<std::string> PlayersLeftTexts() {
        std::vector<std::string> texts;
        for (const auto& [event, args] : heard->heard)
            if (event == GameManagerEvents::OnLevelLoaded && args.ManagerType == LevelManagerEnum::Transition) texts.push_back(args.Messages.at(1));
        return texts;
    }
};

TEST(GameFlowAssembly, AWholeBattleRunsFromTheMenuThroughTheLobbyFourRoundsAndTheResultsIntoTheNext) {
    ShippedGame g;
    Engine::LogCapture log;
    g.Boot();
    auto& camera = *g.flow.cameraAnimator;

    // The main menu, with the record loaded and the caption of the first battle.
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Main);
    EXPECT_EQ(camera.CurrentStateName(), "MainMenu");
    auto* caption = g.flow.mainMenu->_battleText;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), g.Text("LobbyScreen.Battle") + " 1");
    const std::vector<LevelManagerEnum> order = g.game().LevelManagers;  // the player's cohort order
    ASSERT_EQ(order.size(), 4u);

    // The lobby: the start button of the main panel, then ten seconds of play. The lobby simulator is not built
    // yet, so its start of the round is made through the lobby panel's start button.
    ASSERT_TRUE(g.Panel<Controllers::MainUIPanelController>()._prepareGameButton->Click());
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Lobby);
    g.f.driver.StepSeconds(10);
    EXPECT_EQ(camera.CurrentStateName(), "FakeLobby");
    g.LobbyCountEnds();
    ASSERT_TRUE(g.Panel<Controllers::LobbyUIPanelController>()._startGameButton->Click());

    // Four rounds in the cohort order, with a transition after each of the first three. On the win panel the
    // player takes the plain gain of the first battle's table; a second later the next round starts.
    auto& roulette = *g.Panel<Controllers::WinUIPanelController>()._rouletteViewUI;
    const std::vector<int> firstBattleGains = Assets::Scripts::Helpers::DataServices::LoadRouletteContent(
        std::filesystem::path(TB_ASSETS_DIR) / "Roulette.json").Gains.Item(true)->Ratios;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(g.played.size(), static_cast<std::size_t>(round));
        EXPECT_EQ(g.played.back(), Name(order[static_cast<std::size_t>(round - 1)]));
        EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Game);
        g.f.driver.Step();
        EXPECT_EQ(camera.CurrentStateName(), g.played.back());
        g.modes.at(order[static_cast<std::size_t>(round - 1)])->End(true);
        if (round < 4) {
            EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Win);
            g.f.driver.Step();
            EXPECT_EQ(camera.CurrentStateName(), "Transition");
            // The gift chain on the win panel lights the link of the round just won.
            const auto& links = g.f.scene().FindFirst<Assets::Scripts::UIElements::GiftContainer>(true)->Elements;
            ASSERT_EQ(links.size(), 5u);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(links[static_cast<std::size_t>(i)]->Selectable->isOn(), i < round) << i;
            const int gain = firstBattleGains.at(static_cast<std::size_t>(round - 1));
            EXPECT_EQ(roulette._skipBtnText->text(), std::to_string(gain));
            const int coins = g.record().CoinBucket.Valuation();
            ASSERT_TRUE(roulette._skipBtn->Click());
            EXPECT_EQ(g.record().CoinBucket.Valuation(), coins + gain);
            g.f.driver.StepSeconds(1.1);
            EXPECT_EQ(g.played.size(), static_cast<std::size_t>(round + 1));
        }
    }
    // The players left shrink from transition to transition.
    const auto left = g.PlayersLeftTexts();
    ASSERT_EQ(left.size(), 3u);
    int previous = 100;
    for (const std::string& text : left) {
        const auto digits = text.find_first_of("0123456789");
        ASSERT_NE(digits, std::string::npos) << text;
        const int count = std::stoi(text.substr(digits));
        EXPECT_EQ(text, g.Text("Transition.PlayersLeft", {std::to_string(count)}));
        EXPECT_LT(count, previous);
        EXPECT_GE(count, previous / 2);
        previous = count;
    }

    // The battle win: the chest room's two keys open two chests (coins, or the hero on offer); with the keys
    // spent, no-thanks shows three seconds later and leads to the results.
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Interstitial);
    EXPECT_EQ(g.record().PassedBattleCount, 1);
    auto& chestRoom = g.Panel<Controllers::BattleWinUIController>();
    auto& chests = g.f.scene().FindFirst<Assets::Scripts::UIElements::ChestRoomUIContainer>(true)->Elements;
    ASSERT_GE(chests.size(), 5u);
    const int coinsBefore = g.record().CoinBucket.Valuation();
    const auto heroesOwned = [&] {
        std::size_t n = 0;
        for (const auto& purse : g.record().ItemPurses.Content()) n += purse.Valuation().size();
        return n;
    };
    const std::size_t heroesBefore = heroesOwned();
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(chests[i]->Selectable->Click());
    EXPECT_TRUE(chests[0]->Selectable->isOn());
    EXPECT_TRUE(chests[1]->Selectable->isOn());
    EXPECT_FALSE(chests[2]->Selectable->isOn());  // no key left for it
    const int coinChests = 2 - static_cast<int>(heroesOwned() - heroesBefore);
    EXPECT_GE(coinChests, 1);  // at most one of two chests holds the hero
    EXPECT_GE(g.record().CoinBucket.Valuation(), coinsBefore + 30 * coinChests);
    EXPECT_LE(g.record().CoinBucket.Valuation(), coinsBefore + 79 * coinChests);
    EXPECT_TRUE(chestRoom._getKeysButton->gameObject().activeSelf());
    g.f.driver.StepSeconds(3.1);
    ASSERT_TRUE(chestRoom._skipChestsButton->Click());
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Results);
    g.f.driver.Step();
    EXPECT_EQ(camera.CurrentStateName(), "Results");

    // A new battle straight from the results: round 5 in the first mode, without the lobby.
    ASSERT_TRUE(g.Panel<Controllers::ResultsUIPanelController>()._startBattleButton->Click());
    EXPECT_EQ(g.game().CurrentRound(), 5);
    EXPECT_EQ(g.played.back(), Name(order[0]));
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Game);
    g.f.driver.Step();
    EXPECT_EQ(camera.CurrentStateName(), Name(order[0]));
    EXPECT_EQ(std::count_if(g.heard->heard.begin(), g.heard->heard.end(),
                            [](const auto& h) { return h.first == GameManagerEvents::OnLevelLoaded && h.second.ManagerType == LevelManagerEnum::FakeLobby; }),
              1);
    EXPECT_EQ(std::count_if(g.heard->heard.begin(), g.heard->heard.end(), [](const auto& h) { return h.first == GameManagerEvents::OnBattleStarted; }), 2);

    // The main menu of the next visit counts the passed battle.
    g.modes.at(order[0])->End(false);
    g.Panel<Controllers::LooseUIPanelController>()._menuButton->gameObject().SetActive(true);
    ASSERT_TRUE(g.Panel<Controllers::LooseUIPanelController>()._menuButton->Click());
    auto* leave = g.f.scene().FindFirst<App::LeaveBattleQuestion>(true);  // asked first, in mid-battle
    ASSERT_TRUE(leave && leave->IsShown());
    ASSERT_TRUE(leave->menuButton->Click());
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Main);
    EXPECT_EQ(caption->text(), g.Text("LobbyScreen.Battle") + " 2");

    App::QuitGame(g.f.scene(), g.f.services);
    for (const auto& line : log.Lines()) {
        if (AppTest::IsSpeedDiagnostic(line.text)) continue;
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
}

TEST(GameFlowAssembly, WithoutTypingModesTheMenuWorksAndABattleIsRefusedWithAMessage) {
    ShippedGame g(false);
    EXPECT_EQ(g.flow.unplayableModes.size(), 4u);
    Engine::LogCapture log;
    g.Boot();
    g.f.driver.Step(900);
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Main);
    for (const auto& line : log.Lines()) {
        if (AppTest::IsSpeedDiagnostic(line.text)) continue;
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
    ASSERT_TRUE(g.Panel<Controllers::MainUIPanelController>()._prepareGameButton->Click());
    g.LobbyCountEnds();
    ASSERT_TRUE(g.Panel<Controllers::LobbyUIPanelController>()._startGameButton->Click());
    EXPECT_TRUE(log.Contains("the battle cannot start: no typing mode is built for", Engine::LogLevel::Error));
    EXPECT_EQ(g.game().CurrentRound(), 1);
    g.f.driver.Step();
    EXPECT_EQ(g.flow.cameraAnimator->CurrentStateName(), "FakeLobby");
}

TEST(GameFlowAssembly, TheRecordIsLoadedAtBootAndSavedWhenCoinsChangeAndAtQuit) {
    const TempDir userData;
    {
        ShippedGame g(true, TB_ASSETS_DIR, userData / "data");
        g.Boot();
        EXPECT_EQ(g.record().PassedBattleCount, 0);
        EXPECT_FALSE(g.f.services.saves->Exists("playerData"));
        g.f.scene().FindFirst<Managers::DataManager>(true)->AddGold(120);
        EXPECT_TRUE(g.f.services.saves->Exists("playerData"));
        g.record().PassedBattleCount = 3;
        App::QuitGame(g.f.scene(), g.f.services);
    }
    ShippedGame again(true, TB_ASSETS_DIR, userData / "data");
    again.Boot();
    EXPECT_EQ(again.record().CoinBucket.Valuation(), 120);
    EXPECT_EQ(again.record().PassedBattleCount, 3);
    EXPECT_EQ(again.flow.mainMenu->_battleText->text(), again.Text("LobbyScreen.Battle") + " 4");
}

TEST(GameFlowAssembly, ADamagedSaveStartsFromTheDefaultRecordAndIsKeptAside) {
    const TempDir userData;
    std::filesystem::create_directories(userData / "data");
    std::ofstream(userData / "data" / "playerData.save", std::ios::binary) << "not a save at all";
    Engine::LogCapture log;
    ShippedGame g(true, TB_ASSETS_DIR, userData / "data");
    g.Boot();
    EXPECT_EQ(g.record().PassedBattleCount, 0);
    EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Main);
    EXPECT_EQ(g.flow.mainMenu->_battleText->text(), g.Text("LobbyScreen.Battle") + " 1");
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(userData / "data")) {
        const std::string name = entry.path().filename().string();
        keptAside = keptAside || (name.rfind("playerData", 0) == 0 && name != "playerData.save");
    }
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(log.Contains("cannot be read", Engine::LogLevel::Error));
}

TEST(GameFlowAssembly, TheLeaderboardGateOpensAtFivePassedBattles) {
    ShippedGame g;
    g.Boot();
    auto& gate = *g.f.scene().FindFirst<Controllers::ButtonLauncher>(true);
    EXPECT_FALSE(gate.IsEnabled());
    const std::vector<LevelManagerEnum> order = g.game().LevelManagers;
    ASSERT_TRUE(g.Panel<Controllers::MainUIPanelController>()._prepareGameButton->Click());
    g.LobbyCountEnds();
    ASSERT_TRUE(g.Panel<Controllers::LobbyUIPanelController>()._startGameButton->Click());
    for (int battle = 1; battle <= 5; ++battle) {
        for (int round = 0; round < 4; ++round) {
            g.modes.at(g.game().CurrentLevelManager())->End(true);
            if (round < 3) g.PanelOf(PanelTypeEnum::Win).StartGameAction.Raise();
        }
        // The battle win is set up after the battle is counted, before the results panel shows its buttons.
        EXPECT_EQ(gate.IsEnabled(), battle >= 5) << battle;
        auto& chestRoom = g.PanelOf(PanelTypeEnum::Interstitial);
        chestRoom.OpenPanelAction.Raise(PanelTypeEnum::Results);
        chestRoom.OpenExtraStateAction.Raise(LevelManagerEnum::Results, true);
        EXPECT_EQ(g.Panel<Controllers::ResultsUIPanelController>()._leaderboardButton->gameObject().activeSelf(), battle >= 5) << battle;
        g.Panel<Controllers::ResultsUIPanelController>()._startBattleButton->Click();
    }
}

TEST(GameFlowAssembly, TheMenusLeaderboardButtonShowsTheLockBeforeFiveBattlesAndTheBoardFromThen) {
    const TempDir userData;
    {
        ShippedGame g(true, TB_ASSETS_DIR, userData / "data");
        g.Boot();
        auto& menu = g.Panel<Controllers::MainUIPanelController>();
        ASSERT_TRUE(menu._openLeaderboardButton->Click());
        EXPECT_TRUE(menu._leaderboardPopUp->activeSelf());
        EXPECT_EQ(g.MainPanel(), PanelTypeEnum::Main);
        ASSERT_TRUE(menu._closeLeaderboardPopUpButton->Click());
        EXPECT_FALSE(menu._leaderboardPopUp->activeSelf());
        g.record().PassedBattleCount = 5;
        App::QuitGame(g.f.scene(), g.f.services);
    }
    ShippedGame g(true, TB_ASSETS_DIR, userData / "data");
    g.Boot();
    auto& menu = g.Panel<Controllers::MainUIPanelController>();
    ASSERT_TRUE(menu._openLeaderboardButton->Click());
    g.f.driver.Step();
    EXPECT_FALSE(menu._leaderboardPopUp->activeSelf());
    EXPECT_TRUE(g.PanelOf(PanelTypeEnum::Leaderboard).gameObject().activeInHierarchy());
}

// --- The data check of the authored flow: each fault stops the game before it starts, naming file and entry.

struct FlowFault {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
};

TEST(GameFlowAssembly, AFaultInTheAuthoredFlowStopsTheStartNamingTheFileAndEntry) {
    const FlowFault faults[] = {
        // A state of the table that the game has no manager for.
        {"GameFlow.json", R"({"state": "Shop", "panel": "Shop"})", R"({"state": "Shop", "panel": "Shop"}, {"state": "Settings", "panel": "Settings"})",
         "GameFlow.json: states[6] (Settings): no state manager"},
        // A state whose panel is not in the panel table.
        {"GameFlow.json", R"({"state": "Shop", "panel": "Shop"})", R"({"state": "Shop", "panel": "Leaderboard"})",
         "GameFlow.json: states[5] (Shop): the panel Leaderboard"},
        // A state that the game opens is missing from the table.
        {"GameFlow.json", R"({"state": "Results", "panel": "Results"},)", "", "GameFlow.json: states: the game opens Results"},
        // A mode whose panel is not in the panel table.
        {"GameFlow.json", R"({"mode": "TowerType", "panel": "Game"})", R"({"mode": "TowerType", "panel": "Store"})",
         "GameFlow.json: modes[3] (TowerType): the panel Store"},
        // A mode listed twice.
        {"GameFlow.json", R"({"mode": "TowerType", "panel": "Game"})", R"({"mode": "KeyDash", "panel": "Game"})",
         "GameFlow.json: modes[3] (KeyDash): the mode is listed twice"},
        // A cohort index beyond the authored modes.
        {"Cohorts.json", R"({"CohortEnum": "B", "Values": [0, 1, 3, 2]})", R"({"CohortEnum": "B", "Values": [0, 1, 4, 2]})",
         "Cohorts.json: Cohorts[1] (B): Values[2] = 4 is not an index of the 4 modes"},
        // A malformed field.
        {"GameFlow.json", R"("roundCount": 4)", R"("roundCount": "four")", "GameFlow.json: roundCount"},
    };
    for (const FlowFault& fault : faults) {
        SCOPED_TRACE(fault.message);
        TempDir assets;
        std::filesystem::copy(TB_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
        std::string text;
        {
            std::ifstream in(assets / fault.file);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto at = text.find(fault.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(fault.from).size(), fault.to);
        std::ofstream(assets / fault.file, std::ios::trunc) << text;

        Engine::LogCapture quiet;
        try {
            ShippedGame g(true, assets.Path());
            ADD_FAILURE() << "the faulty flow must not start";
        } catch (const Engine::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(fault.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

// A chest that gives coins sends a coin across the screen, from the chest to the chest room's coin counter.
TEST(GameFlowAssembly, AChestsCoinFliesOnTheScreenFromTheChestToTheCoinCounter) {
    ShippedGame g;
    g.Boot();
    ASSERT_TRUE(g.StartFirstBattle());
    for (int round = 0; round < 4; ++round) {
        g.modes.at(g.game().CurrentLevelManager())->End(true);
        if (round < 3) g.PanelOf(PanelTypeEnum::Win).StartGameAction.Raise();
    }
    ASSERT_EQ(g.MainPanel(), PanelTypeEnum::Interstitial);
    g.f.driver.Step();
    Engine::GameObject* coin = nullptr;
    for (auto* label : g.f.scene().FindAll<Engine::Label>(true))
        if (label->gameObject().name == "FlyingCoin") coin = &label->gameObject();
    ASSERT_NE(coin, nullptr);
    auto* coinRect = coin->GetComponent<Engine::RectTransform>();
    auto* counterRect = coin->transform().parent()->gameObject().GetComponent<Engine::RectTransform>();
    ASSERT_TRUE(coinRect && counterRect);

    // At most one of the first two chests holds the hero: one of them gives coins.
    auto& chests = g.f.scene().FindFirst<Assets::Scripts::UIElements::ChestRoomUIContainer>(true)->Elements;
    Engine::RectTransform* chest = nullptr;
    for (std::size_t i = 0; i < 2 && !chest; ++i) {
        const int coins = g.record().CoinBucket.Valuation();
        ASSERT_TRUE(chests[i]->Selectable->Click());
        if (g.record().CoinBucket.Valuation() > coins) chest = chests[i]->gameObject().GetComponent<Engine::RectTransform>();
    }
    ASSERT_NE(chest, nullptr);
    const auto distance = [](Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const Engine::Vector2 from = chest->ScreenCenter(), to = counterRect->ScreenCenter();
    ASSERT_GT(distance(from, to), 100.0f);
    g.f.driver.Step();
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_LT(distance(coinRect->ScreenCenter(), from), 0.1f * distance(from, to));
    g.f.driver.StepSeconds(0.5);
    const Engine::Vector2 halfway{(from.x + to.x) / 2, (from.y + to.y) / 2};
    EXPECT_LT(distance(coinRect->ScreenCenter(), halfway), 0.1f * distance(from, to));
    g.f.driver.StepSeconds(0.55);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_LT(distance(coinRect->ScreenCenter(), to), 1.0f);
}

}  // namespace

namespace {

// The top bar marks the battle's last round with a flag beside the round counter, in every battle.
TEST(GameFlowAssembly, TheLastRoundOfEachBattleShowsTheFinalRoundFlag) {
    ShippedGame g;
    g.Boot();
    Engine::GameObject* flag = nullptr;
    for (auto* label : g.f.scene().FindAll<Engine::Label>(true))
        if (label->gameObject().name == "FinalRound") flag = &label->gameObject();
    ASSERT_NE(flag, nullptr);
    auto* counter = g.f.scene().FindFirst<Controllers::DisplayableLevelCountUI>(true);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(g.StartFirstBattle());
    for (int battle = 1; battle <= 2; ++battle) {  // the results' button starts the next battle
        for (int round = 1; round <= 4; ++round) {
            EXPECT_EQ(counter->_levelText->text(), std::to_string(round) + "/4") << battle;
            EXPECT_EQ(flag->activeSelf(), round == 4) << battle << " " << round;
            g.modes.at(g.game().CurrentLevelManager())->End(true);
            if (round < 4) g.PanelOf(PanelTypeEnum::Win).StartGameAction.Raise();
        }
        auto& chestRoom = g.PanelOf(PanelTypeEnum::Interstitial);
        chestRoom.OpenPanelAction.Raise(PanelTypeEnum::Results);
        chestRoom.OpenExtraStateAction.Raise(LevelManagerEnum::Results, true);
        ASSERT_TRUE(g.Panel<Controllers::ResultsUIPanelController>()._startBattleButton->Click());
    }
}

}  // namespace

namespace {

// Between rounds the hero comes flying down from the sky onto its spot in the transition's first second.
TEST(GameFlowAssembly, TheBetweenRoundsHeroFliesDownOntoItsSpot) {
    ShippedGame g;
    g.Boot();
    ASSERT_TRUE(g.StartFirstBattle());
    auto* hero = g.f.scene().FindFirst<Controllers::TransitionPlayerController>(true);
    ASSERT_TRUE(hero && hero->_startPlayerTransformPos);
    const Engine::Vector3 spot = hero->_startPlayerTransformPos->position();
    g.modes.at(g.game().CurrentLevelManager())->End(true);
    ASSERT_EQ(g.MainPanel(), PanelTypeEnum::Win);
    EXPECT_GT(hero->transform().position().y, spot.y + 5);
    g.f.driver.StepSeconds(0.5);
    EXPECT_GT(hero->transform().position().y, spot.y + 1);
    EXPECT_LT(hero->transform().position().y, spot.y + 5);
    g.f.driver.StepSeconds(0.6);
    EXPECT_NEAR(hero->transform().position().y, spot.y, 1e-3f);
    EXPECT_NEAR(hero->transform().position().x, spot.x, 1e-3f);
    EXPECT_TRUE(hero->gameObject().activeInHierarchy());
}

}  // namespace
