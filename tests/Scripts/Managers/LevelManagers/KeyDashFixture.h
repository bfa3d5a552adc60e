/*
 * Joins real components into a race that a test drives by hand. The constructor fills the texts
 * and preferences, then connects the scene objects through their fields. A test calls Boot once,
 * then Visit, then PassStartDelay when the race has to run, and after that types with TypeAll or
 * sends a runner over the line with Cross. The mode, its rival manager and the end of the round
 * all write to the one list in Heard, so the order between them can be checked as well as the
 * order within each.
 */
#pragma once
// A KeyDash race as the scene assembly builds it, small: the bridge, the in-round panel, the hero with its
// wall, lane and text, the finish, and two rivals with theirs. Contacts are injected through the finish's
// OnBodyEntered. Records what the mode announces, in order.

#include <string>
#include <vector>

#include "Scripts/EconomyFixture.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Transform.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Models/MapModels/KeyDashMapModel.h"
#include "Scripts/Models/PersonRestrictionModel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace KeyDashTest {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
using Enum::InputEvent;
using Enum::LevelManagerEvents;

// What the mode, its rival manager and the game manager's end-of-round handler heard, as readable lines.
struct Heard {
    // Shared by all sources; the prefixes mode, input, rivals and end keep equal event numbers of
    // different enums apart.
    std::vector<std::string> lines;
    // The full packets are kept beside the lines for tests that look at more than the event.
    std::vector<Managers::KeyDashLevelManager::Announcer::Packer> announcements;
    std::vector<Managers::KeyDashLevelManager::InputPublisher::Packer> inputs;
    int symbolsPrinted = 0;

    void Mode(const Managers::KeyDashLevelManager::Announcer::Packer& a) {
        announcements.push_back(a);
        lines.push_back("mode." + std::to_string(static_cast<int>(a.Event)));
    }
    void Input(const Managers::KeyDashLevelManager::InputPublisher::Packer& a) {
        inputs.push_back(a);
        lines.push_back("input." + std::to_string(static_cast<int>(a.Event)));
    }
    void Rivals(const Managers::KeyDashEnemeyManager::Announcer::Packer& a) {
        lines.push_back("rivals." + std::to_string(static_cast<int>(a.Event)));
    }
    // Only counted and not added to the lines, so typing does not clutter the recorded order.
    void Achievement(const Managers::KeyDashLevelManager::AchievementPublisher::Packer&) { ++symbolsPrinted; }
    // Counts exact matches and gives 0 for a line that was never heard. The Line functions below
    // build the text to pass.
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

// Must produce the same text as Heard::Mode, and the overload below the same as Heard::Input, or a
// count would silently be 0.
inline std::string Line(LevelManagerEvents e) { return "mode." + std::to_string(static_cast<int>(e)); }
inline std::string Line(InputEvent e) { return "input." + std::to_string(static_cast<int>(e)); }

// The parts of one rival, as plain pointers to components that live in the scene.
struct Lane {
    Controllers::KeyDashEnemyModelController* runner = nullptr;
    Models::PersonRestrictionModel* wall = nullptr;
    Models::KeyDashMapModel* map = nullptr;
    Controllers::KeyDashEnemyController* controller = nullptr;
};

class KeyDashRound : public ::testing::Test {
protected:
    // Fills the table and the library before the scene is built, so both are complete when the
    // mode is given their addresses. The single row has key 0 and two enemy entries, one for each
    // rival.
    KeyDashRound() {
        table.LoadFromString(Csv(), "Localization.csv");
        Data::KeyDashPreferencesBucket row;
        row.SetKey(0);
        row._keyDashEnemySetupDatas.resize(2);
        library.Content().push_back(row);
        BuildScene();
    }

    // Ten texts; key k is k+1 letters of "a".
    static std::string Csv() {
        // The count of 10 has to agree with the number of rows the loop adds. Each text has its
        // own length, from one letter for key 0 to ten for key 9, so the length tells which key
        // was chosen. Both languages hold the same text, so the language makes no difference.
        std::string csv = "Key,Russian,English\nKeyDashMode.Count,10,10\n";
        for (int k = 0; k < 10; ++k)
            csv += "KeyDashMode." + std::to_string(k) + "," + std::string(k + 1, 'a') + "," + std::string(k + 1, 'a') + "\n";
        return csv;
    }

    Engine::Scene& scene() { return economy.scene(); }

    Engine::Transform& Point(const std::string& name, Engine::Vector3 at) {
        auto& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        return go.transform();
    }

    // Lanes run along x and differ only in z, which is where the lane's origin is put.
    Models::KeyDashMapModel& AddLane(const std::string& name, float z) {
        auto& map = scene().CreateObject(name + "Lane").AddComponent<Models::KeyDashMapModel>();
        map._map = &scene().CreateObject(name + "LaneObject");
        map._initialSpawnTransform = &Point(name + "LaneOrigin", {0, 0, z});
        // The prefab is a function that creates a fresh Cube object in the scene it is given, so
        // no asset is needed.
        map._instanceCubePrefab = Engine::Prefab<Engine::Transform>(
            [](Engine::Scene& s) -> Engine::Transform& { return s.CreateObject("Cube").transform(); });
        return map;
    }

    // The order follows the pointers: the finish exists before the rivals' controllers that refer
    // to it, and everything else before the mode, which is connected last.
    void BuildScene() {
        bridge = &scene().CreateObject("Bridge").AddComponent<Managers::InputTextManager>();
        panel = &scene().CreateObject("GamePanel").AddComponent<Controllers::GameUIPanelController>();

        finish = &scene().CreateObject("Finish").AddComponent<Controllers::KeyDashEndLevelController>();
        finish->_finishPlace = &scene().CreateObject("FinishPlace");
        finish->_placePointTransform = &Point("FinishPlacePoint", {5, 0, 0});

        env = &scene().CreateObject("Environment").AddComponent<Controllers::KeyDashEnvironmentController>();
        auto& heroGo = scene().CreateObject("Hero");
        // The layer constant comes from the finish controller and differs from the one given to
        // the rivals.
        heroGo.layer = Controllers::KeyDashEndLevelController::HeroLayer;
        hero = &heroGo.AddComponent<Controllers::PlayerKeyDashModelController>();
        env->_playerModelController = hero;
        env->_startPosTransform = &Point("HeroStart", {0, 0, 0});
        // On the x axis the hero starts at 0, its wall at 1, and the finish place is at 5. The
        // rivals use the same x values in their own lanes.
        env->_restrictionModelStartTransform = &Point("HeroWallStart", {1, 0, 0});
        env->_personRestrictionModel = heroWall = &scene().CreateObject("HeroWall").AddComponent<Models::PersonRestrictionModel>();
        env->_keyDashMapModel = heroLane = &AddLane("Hero", 0);
        text = &scene().CreateObject("Text").AddComponent<Wordloom::InputSequence>();
        // The same text is also given to the mode below, so the environment and the mode work on
        // one object.
        env->_keyDashInputSequence = text;
        finish->Portals.Content().push_back(Portal(heroGo, "HeroPortal"));

        rivals = &scene().CreateObject("Rivals").AddComponent<Managers::KeyDashEnemeyManager>();
        for (int i = 0; i < 2; ++i) {
            const std::string name = "Rival" + std::to_string(i);
            Lane& lane = lanes[i];
            auto& runnerGo = scene().CreateObject(name);
            runnerGo.layer = Controllers::KeyDashEndLevelController::RivalLayer;
            lane.runner = &runnerGo.AddComponent<Controllers::KeyDashEnemyModelController>();
            // Gives z = 2 for the first rival and 4 for the second, beside the hero's lane at 0.
            lane.runner->_startPlayerTransformPos = &Point(name + "Start", {0, 0, 2.0f * (i + 1)});
            lane.wall = &scene().CreateObject(name + "Wall").AddComponent<Models::PersonRestrictionModel>();
            lane.map = &AddLane(name, 2.0f * (i + 1));
            lane.controller = &scene().CreateObject(name + "Controller").AddComponent<Controllers::KeyDashEnemyController>();
            lane.controller->_enemyModel = lane.runner;
            lane.controller->_keyDashEndLevelController = finish;
            lane.controller->_restrictionModelStartTransform = &Point(name + "WallStart", {1, 0, 2.0f * (i + 1)});
            lane.controller->_personRestrictionModel = lane.wall;
            lane.controller->_keyDashMapModel = lane.map;
            rivals->_enemyControllers.push_back(lane.controller);
            finish->Portals.Content().push_back(Portal(runnerGo, name + "Portal"));
        }

        mode = &scene().CreateObject("KeyDash").AddComponent<Managers::KeyDashLevelManager>();
        mode->_inputTextManager = bridge;
        mode->_gameUIPanelController = panel;
        mode->_environmentController = env;
        mode->_endController = finish;
        mode->_preferencesLibrary = &library;
        mode->_inputSequences = {text};
        mode->_dataManager = economy.data;
        mode->_keyDashEnemeyManager = rivals;
        mode->_localizationTable = &table;
        mode->_schemes = {static_cast<Enum::ColorScheme>(0), static_cast<Enum::ColorScheme>(1)};

        using ModeAnnouncer = Managers::KeyDashLevelManager::Announcer;
        using ModeInput = Managers::KeyDashLevelManager::InputPublisher;
        using ModeAchievement = Managers::KeyDashLevelManager::AchievementPublisher;
        // The mode inherits several publishers that each have an AddOnTriggered; the cast chooses
        // which one is meant.
        static_cast<ModeAnnouncer&>(*mode).AddOnTriggered(ModeAnnouncer::Handler::Bind<&Heard::Mode>(heard));
        static_cast<ModeInput&>(*mode).AddOnTriggered(ModeInput::Handler::Bind<&Heard::Input>(heard));
        static_cast<ModeAchievement&>(*mode).AddOnTriggered(ModeAchievement::Handler::Bind<&Heard::Achievement>(heard));
        rivals->AddOnTriggered(Managers::KeyDashEnemeyManager::Announcer::Handler::Bind<&Heard::Rivals>(heard));
        using ModeRequest = Managers::KeyDashLevelManager::DataRequest;
        // answerRecord can be used here although it is declared further down, because default
        // member initializers run before the constructor's body.
        static_cast<ModeRequest&>(*mode).AddOnTriggered(ModeRequest::Handler::Of(answerRecord));
        // The returned subscription is kept in a member. The result goes both to its own list and
        // to the shared lines, so a round's end can be placed among the announcements.
        endOfRound = mode->EndGameAction.Connect([this](bool won) {
            results.push_back(won);
            heard.lines.push_back(won ? "end.won" : "end.lost");
        });
    }

    Controllers::PortalBucket Portal(Engine::GameObject& runner, const std::string& name) {
        Controllers::PortalBucket row;
        // The row is keyed by the address of the runner's object, so each runner has its own
        // portal.
        row.SetKey(&runner);
        // Far from the track, whose finish place is at x = 5, so a runner moved to its portal is
        // easy to tell from one at the finish.
        row.Portal = &Point(name, {100, 0, 0});
        return row;
    }

    // Boots, loads the record and creates the mode, as the game manager's boot does.
    void Boot() {
        economy.Start();
        mode->CreateLevel();
    }
    // One visit up to the end of the start delay.
    void Visit(int level = 1, Enum::RoundInfoEnum round = Enum::RoundInfoEnum::IntermediateRound) {
        // The same order in which the game manager sets up a state: data first, then init, then
        // start.
        mode->SendGameData(round, level, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        mode->StartLevel();
    }
    // One frame more than three seconds, so the delay has passed even if the summed frame times
    // fall just short of it.
    void PassStartDelay() { economy.driver.StepSeconds(3.0 + TestSupport::FrameDriver::kStep); }
    // The typed text; one character per frame.
    void TypeAll() {
        // A copy, so the loop does not depend on what happens to the text while it is being typed.
        const std::u16string typed = text->TextToInput();
        for (char16_t c : typed) {
            economy.driver.input.QueueText(std::u16string(1, c));
            economy.driver.Step();
        }
    }
    // Calls the finish's contact handler directly, so a crossing needs neither physics nor a
    // runner that has really arrived.
    void Cross(Engine::GameObject& runner) { finish->OnBodyEntered(runner); }

    // Assets first: they outlive the scene.
    Engine::LocalizationTable table;
    Data::KeyDashPreferencesLibrary library;
    EconomyTest::Economy economy;
    // Takes the scene from the economy, so it has to be declared after it; it is then also
    // destroyed first.
    Wordloom::ScopedTypingContext context{economy.driver.scene.get()};
    Managers::InputTextManager* bridge = nullptr;
    Controllers::GameUIPanelController* panel = nullptr;
    Controllers::KeyDashEndLevelController* finish = nullptr;
    Controllers::KeyDashEnvironmentController* env = nullptr;
    Controllers::PlayerKeyDashModelController* hero = nullptr;
    Models::PersonRestrictionModel* heroWall = nullptr;
    Models::KeyDashMapModel* heroLane = nullptr;
    Wordloom::InputSequence* text = nullptr;
    Managers::KeyDashEnemeyManager* rivals = nullptr;
    Lane lanes[2];
    Managers::KeyDashLevelManager* mode = nullptr;
    Heard heard;
    // Answers the mode's record request, as the player-data receiver does.
    std::function<Data::PlayerData*(const Managers::KeyDashLevelManager::DataRequest::Packer&)> answerRecord =
        [this](const Managers::KeyDashLevelManager::DataRequest::Packer&) { return &economy.record(); };
    // One entry for each reported end, so a round that ended twice would show as two.
    std::vector<bool> results;
    // Declared after heard and results, which its handler writes to, and therefore destroyed
    // before them.
    Engine::Subscription endOfRound;
};

}  // namespace KeyDashTest
