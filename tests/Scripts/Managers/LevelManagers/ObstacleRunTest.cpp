// The obstacle run: walls built from the level's words, the rivals' time per wall from the stored speed, the
// Progress each character reports, who wins, and the walls and runners on physics and tweens.
#include <gtest/gtest.h>

#include <set>

#include "Scripts/EconomyFixture.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerWithObstaclesController.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Scripts/Models/ObstacleModel.h"
#include "Scripts/ObstacleBuilder.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
using Enum::InputEvent;
using Enum::LevelManagerEvents;
using Enum::RoundInfoEnum;

// Physics layer of the hero's walls. The same number goes to the hero's builder and into the
// hero's ray mask, so the two have to change together or the probe no longer sees the walls.
constexpr int kHeroWalls = 10;
// One layer per rival, indexed by the loop in Build, so adding a rival there needs another entry
// here. Distinct layers keep a runner's mask from matching walls of another lane.
constexpr int kRivalWalls[] = {11, 12};

// Builds walls in code: each instantiation runs the outer lambda, which creates a fresh object
// carrying both the model and its input sequence. The wall starts with no blocks; SetTowerLength
// makes them later from the nested block prefab.
Engine::Prefab<Models::ObstacleModel> WallPrefab() {
    return Engine::Prefab<Models::ObstacleModel>([](Engine::Scene& s) -> Models::ObstacleModel& {
        auto& go = s.CreateObject("Wall");
        auto& wall = go.AddComponent<Models::ObstacleModel>();
        wall._modelInputSequence = &go.AddComponent<Wordloom::InputSequence>();
        wall._elementPrefab = Engine::Prefab<Models::ObstacleParticle>([](Engine::Scene& s2) -> Models::ObstacleParticle& {
            auto& block = s2.CreateObject("Block");
            // The 1.2 height equals the spacing the tower test expects between blocks, so a change
            // here has to be checked against that test.
            block.AddComponent<Engine::BoxCollider>().size = {1, 1.2f, 1};
            return block.AddComponent<Models::ObstacleParticle>();
        });
        return wall;
    });
}

// Wires one hero lane and two rival lanes by hand, then records what the mode and the rival
// manager announce. Construction stops short of starting anything: a test adjusts preferences or
// library rows first, then calls Boot, Visit and PassStartDelay in that order. The shared log in
// lines keeps events from all sources in one sequence, so tests can check order across publishers.
class ObstacleRun : public ::testing::Test {
protected:
    ObstacleRun() {
        // Keys read as level key, then wall index. Only keys 0, 1 and 3 have words, so a test that
        // visits another level needs rows here. The first word of key 1 is Cyrillic: 5 characters
        // but 10 bytes in UTF-8, so a length counted in bytes would give a tower of 10 instead of
        // 5.
        table.LoadFromString(
            "Key,Russian,English\nModeObstacle.Count,42,42\n"
            "ModeObstacle.0.0,a,a\nModeObstacle.0.1,b,b\nModeObstacle.0.2,c,c\nModeObstacle.0.3,d,d\n"
            "ModeObstacle.1.0,абвгд,fives\nModeObstacle.1.1,sixsix,sixsix\nModeObstacle.1.2,sevense,sevense\n"
            "ModeObstacle.1.3,eighteig,eighteig\n"
            "ModeObstacle.3.0,w,w\nModeObstacle.3.1,x,x\nModeObstacle.3.2,y,y\nModeObstacle.3.3,zz,zz\n",
            "Localization.csv");
        table.SetLanguage("Russian");
        Data::ObstacleRunPreferencesBucket row;
        row.SetKey(0);
        // One set-up entry per rival, matching the two controllers made in Build.
        row._enemySetupDatas.resize(2);
        library.Content().push_back(row);
        Build();
    }

    Engine::Scene& scene() { return economy.scene(); }
    Engine::Transform& Point(Engine::Vector3 at) {
        auto& go = scene().CreateObject("Point");
        go.transform().SetPosition(at);
        return go.transform();
    }
    // Makes a runner whose body neither falls nor turns, so a change of position comes from the
    // movement under test. The start position is a separate object at the same place; the runner's
    // own transform would move along with it and could not mark the start.
    Controllers::PlayerWithObstaclesController& Runner(const std::string& name, float z, int wallLayer) {
        auto& go = scene().CreateObject(name);
        go.transform().SetPosition({0, 0, z});
        auto& body = go.AddComponent<Engine::Rigidbody>();
        body.useGravity = false;
        body.freezeRotation = true;
        go.AddComponent<Engine::BoxCollider>().size = {0.5f, 1, 0.5f};
        auto& runner = go.AddComponent<Controllers::PlayerWithObstaclesController>();
        runner._playerRigidbody = &body;
        runner._layerMask = Engine::LayerBit(wallLayer);
        runner._startPlayerTransformPos = &Point({0, 0, z});
        return runner;
    }
    // Places a builder 5 units ahead of the runner's start, on the same z. The layer given here
    // must be the one whose bit is in that runner's mask.
    Assets::Scripts::ObstacleBuilder& Builder(float z, int layer) {
        auto& go = scene().CreateObject("Builder");
        go.transform().SetPosition({5, 0, z});
        auto& builder = go.AddComponent<Assets::Scripts::ObstacleBuilder>();
        builder._itemPrefab = WallPrefab();
        builder._layer = layer;
        return builder;
    }

    // Creates the parts in order of dependence: the finish comes before the rival controllers that
    // point to it, and a runner exists before the portal row keyed by its object. All fields are
    // set and all listeners attached before Boot, so announcements made during creation are
    // recorded too.
    void Build() {
        bridge = &scene().CreateObject("Bridge").AddComponent<Managers::InputTextManager>();
        finish = &scene().CreateObject("Finish").AddComponent<Controllers::ObstacleRunEndLevelController>();
        finish->_finishPlace = &scene().CreateObject("FinishPlace");
        finish->_placePointTransform = &Point({50, 0, 0});
        env = &scene().CreateObject("Environment").AddComponent<Controllers::TypeWithObstaclesController>();
        hero = &Runner("Hero", 0, kHeroWalls);
        env->_playerModelController = hero;
        env->_startPosTransform = &Point({0, 0, 0});
        env->_obstacleBuilder = &Builder(0, kHeroWalls);
        Controllers::PortalBucket portal;
        portal.SetKey(&hero->gameObject());
        portal.Portal = &Point({60, 0, 0});
        finish->Portals.Content().push_back(portal);

        rivals = &scene().CreateObject("Rivals").AddComponent<Managers::TypeWithObstaclesEnemyManager>();
        for (int i = 0; i < 2; ++i) {
            // Lanes lie at z 0 for the hero and z 3 and 6 for the rivals, well apart for colliders
            // 0.5 wide.
            const float z = 3.0f * static_cast<float>(i + 1);
            auto& c = scene().CreateObject("RivalController").AddComponent<Controllers::TypeWithObstaclesEnemyController>();
            c._enemyModel = &Runner("Rival" + std::to_string(i), z, kRivalWalls[i]);
            c._endLevelController = finish;
            c._obstacleBuilder = &Builder(z, kRivalWalls[i]);
            rivals->_enemyControllers.push_back(&c);
            Controllers::PortalBucket row;
            row.SetKey(&c._enemyModel->gameObject());
            row.Portal = &Point({60, 0, z});
            finish->Portals.Content().push_back(row);
        }

        mode = &scene().CreateObject("Obstacles").AddComponent<Managers::TypeWithObstaclesLevelManager>();
        mode->_inputTextManager = bridge;
        mode->_environmentController = env;
        mode->_endController = finish;
        mode->_preferencesLibrary = &library;
        mode->_dataManager = economy.data;
        mode->_enemyManager = rivals;
        mode->_localizationTable = &table;
        // The mode publishes both level events and input events; the cast picks which of the two
        // publishers the handler joins.
        static_cast<Managers::TypeWithObstaclesLevelManager::Announcer&>(*mode).AddOnTriggered(
            Managers::TypeWithObstaclesLevelManager::Announcer::Handler::Of(hearMode));
        static_cast<Managers::TypeWithObstaclesLevelManager::InputPublisher&>(*mode).AddOnTriggered(
            Managers::TypeWithObstaclesLevelManager::InputPublisher::Handler::Of(hearInput));
        rivals->AddOnTriggered(Managers::TypeWithObstaclesEnemyManager::Announcer::Handler::Of(hearRivals));
        // The result goes to two places: results for who won and how often, lines for when it came
        // relative to the announcements.
        endOfRound = mode->EndGameAction.Connect([this](bool won) {
            results.push_back(won);
            lines.push_back(won ? "end.won" : "end.lost");
        });
    }

    // Kept out of the constructor so that a test can set the stored speed or edit library rows
    // before the economy starts and the level is created.
    void Boot() {
        economy.Start();
        mode->CreateLevel();
    }
    // The level and round must be sent before InitLevel, which builds the walls and sets the
    // rivals' time from them. A test that visits again calls CloseLevel first.
    void Visit(int level, RoundInfoEnum round = RoundInfoEnum::IntermediateRound) {
        mode->SendGameData(round, level, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        mode->StartLevel();
    }
    // The 3 s delay plus one frame, so the wait has run out even if it ends exactly on a frame
    // boundary.
    void PassStartDelay() { economy.driver.StepSeconds(3.0 + TestSupport::FrameDriver::kStep); }
    // Feeds one character per frame, so typing takes game time: a 6-letter word lasts 6 frames,
    // during which punches and rivals move on.
    void Type(std::u16string text) {
        for (char16_t c : text) {
            economy.driver.input.QueueText(std::u16string(1, c));
            economy.driver.Step();
        }
    }
    // Returns the environment's own list, not a copy. Closing the level clears the walls, so a
    // test that needs them afterwards must take its own references first.
    const std::vector<Models::ObstacleModel*>& Walls() const { return env->ObstacleWithTextModels(); }
    // The prefixes keep the two enums apart in the shared log, where equal numeric values would
    // otherwise read the same.
    static std::string Line(LevelManagerEvents e) { return "mode." + std::to_string(static_cast<int>(e)); }
    static std::string Line(InputEvent e) { return "input." + std::to_string(static_cast<int>(e)); }

    // Assets first: they outlive the scene.
    Engine::LocalizationTable table;
    Data::ObstacleRunPreferencesLibrary library;
    EconomyTest::Economy economy;
    // This and the physics world are built from the economy's scene. Declared after it, they are
    // constructed once the scene exists and destroyed before it goes.
    Wordloom::ScopedTypingContext context{economy.driver.scene.get()};
    Engine::PhysicsWorld world{economy.scene()};
    Managers::InputTextManager* bridge = nullptr;
    Controllers::ObstacleRunEndLevelController* finish = nullptr;
    Controllers::TypeWithObstaclesController* env = nullptr;
    Controllers::PlayerWithObstaclesController* hero = nullptr;
    Managers::TypeWithObstaclesEnemyManager* rivals = nullptr;
    Managers::TypeWithObstaclesLevelManager* mode = nullptr;
    std::vector<std::string> lines;
    std::vector<Managers::TypeWithObstaclesLevelManager::Announcer::Packer> announcements;
    std::vector<Managers::TypeWithObstaclesLevelManager::InputPublisher::Packer> inputs;
    std::vector<bool> results;
    // Member initialisers run before the constructor body, so the three handlers are ready when
    // Build registers them. They capture this and write to the containers declared above.
    std::function<void(const Managers::TypeWithObstaclesLevelManager::Announcer::Packer&)> hearMode = [this](const auto& a) {
        announcements.push_back(a);
        lines.push_back(Line(a.Event));
    };
    std::function<void(const Managers::TypeWithObstaclesLevelManager::InputPublisher::Packer&)> hearInput = [this](const auto& a) {
        inputs.push_back(a);
        lines.push_back(Line(a.Event));
    };
    std::function<void(const Managers::TypeWithObstaclesEnemyManager::Announcer::Packer&)> hearRivals = [this](const auto& a) {
        lines.push_back("rivals." + std::to_string(static_cast<int>(a.Event)));
    };
    // Declared last and so destroyed first, before the containers its handler writes to and before
    // the scene.
    Engine::Subscription endOfRound;
};

// Words of 5 (Cyrillic), 6, 7 and 8 characters: towers of as many blocks, 26 letters; with a stored 2.0 each
// rival's time per wall is 26 / 2 / 4 = 3.25 times the factor, drawn at its bounds.
TEST_F(ObstacleRun, TheLevelsWordsBuildTheWallsAndSetTheRivalsTime) {
    economy.prefs.SetFloat("MechanicsAverageSpeed_RunWithObstacles", 2.0f);
    Boot();
    EXPECT_EQ(mode->MaxLevelsCount(), 10);  // 42 texts, four per level: the remainder is ignored
    for (const bool atLow : {true, false}) {
        // Replaces the random draw with a fixed bound and checks the range passed in. The flag is
        // captured by value because the mode keeps the function after this iteration's variable is
        // gone.
        mode->DrawBetween = [atLow](float a, float b) {
            EXPECT_FLOAT_EQ(a, 1.2f);
            EXPECT_FLOAT_EQ(b, 2.1f);
            return atLow ? a : b;
        };
        Visit(1);
        ASSERT_EQ(Walls().size(), 4u);
        std::vector<int> heights;
        for (const auto* w : Walls()) heights.push_back(w->Height());
        EXPECT_EQ(heights, (std::vector<int>{5, 6, 7, 8}));
        EXPECT_EQ(mode->GetSequencesLength(), 26);
        // The expected times are 3.25 * 1.2 = 3.9 s at the low bound and 3.25 * 2.1 = 6.825 s at
        // the high one.
        for (const auto* rival : rivals->_enemyControllers)
            EXPECT_NEAR(rival->TimeToWriteSymble(), 3.25f * (atLow ? 1.2f : 2.1f), 1e-4f);
        mode->CloseLevel();
        economy.driver.Step();
    }
}

TEST_F(ObstacleRun, TheLevelKeyAndTheWallIndexComposeTheKeys) {
    Boot();
    Visit(3);
    std::u16string words;
    // The bar after each word makes the split visible: the same letters spread differently over
    // the walls would give another string.
    for (const auto* w : Walls()) words += w->ModelInputSequence()->TextToInput() + u"|";
    EXPECT_EQ(words, u"w|x|y|zz|");
}

// A wall of 5 blocks: the accepted characters report the next block's index, then 100 at the last one.
TEST_F(ObstacleRun, EachCharacterReportsTheIndexOfTheNextBlock) {
    Boot();
    Visit(1);
    PassStartDelay();
    ASSERT_EQ(inputs.back().Event, InputEvent::OnInputAllowed);
    // Before any typing the next block is the top one of five, index 4.
    EXPECT_EQ(inputs.back().Sender.Progress, 4);
    EXPECT_EQ(inputs.back().Sender.ObstaclePosition, Walls()[0]->transform().position());
    inputs.clear();
    Type(u"абвгд");
    std::vector<int> progress;
    for (const auto& a : inputs)
        if (a.Event == InputEvent::OnInputAccepted) progress.push_back(a.Sender.Progress);
    // After n characters 5 - n blocks remain and the next index is 4 - n: 3, 2, 1, 0. The fifth
    // character leaves no block, and 100 is reported where the formula would give -1.
    EXPECT_EQ(progress, (std::vector<int>{3, 2, 1, 0, 100}));
    EXPECT_EQ(Walls()[0]->Height(), 0);
    // A wrong character on the next wall reports the same way and loosens nothing.
    Type(u"#");
    EXPECT_EQ(inputs.back().Event, InputEvent::OnInputRejected);
    // Typing has already moved on to the second wall, six blocks high, so its top index is 5
    // although the hero has yet to reach the first wall.
    EXPECT_EQ(inputs.back().Sender.Progress, 5);
    EXPECT_EQ(Walls()[1]->Height(), 6);
}

// Completing a word punches its wall: the hero moves up in 0.5 s, the blocks fly for 1 s, then the broken
// wall is announced with the next wall's block index.
TEST_F(ObstacleRun, ACompletedWordBreaksItsWall) {
    Boot();
    Visit(1);
    PassStartDelay();
    Type(u"абвгд");
    EXPECT_TRUE(hero->IsBreaking);
    // Its blocks are all loosened, yet the wall stays enabled until the hero arrives.
    EXPECT_TRUE(Walls()[0]->IsEnabled);
    economy.driver.StepSeconds(0.55);
    EXPECT_FALSE(Walls()[0]->IsEnabled);
    economy.driver.StepSeconds(1.1);
    EXPECT_FALSE(hero->IsBreaking);
    ASSERT_EQ(inputs.back().Event, InputEvent::OnSequenceCompleted);
    EXPECT_EQ(inputs.back().Sender.Progress, 5);
    EXPECT_EQ(inputs.back().Sender.ObstaclePosition, Walls()[1]->transform().position());
    // Five blocks land and each landing is reported by the wall, but the mode must announce the
    // broken wall once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(InputEvent::OnSequenceCompleted)), 1);
}

// A fast typist completes the next word while the hero is still on its way to the last one: each word breaks
// its own wall.
TEST_F(ObstacleRun, AFastTypistBreaksTheRightWalls) {
    Boot();
    Visit(1);
    PassStartDelay();
    Type(u"абвгд");
    Type(u"sixsix");  // 6 frames: the first punch is still under way
    EXPECT_TRUE(Walls()[0]->IsEnabled);
    // Each punch has to keep the wall of its own word. If the wall were looked up on arrival, the
    // first punch would hit the second wall, since typing is already past it; the untouched third
    // wall shows that no punch slipped forward.
    economy.driver.StepSeconds(3);
    EXPECT_FALSE(Walls()[0]->IsEnabled);
    EXPECT_FALSE(Walls()[1]->IsEnabled);
    EXPECT_TRUE(Walls()[2]->IsEnabled);
    EXPECT_EQ(Walls()[2]->Height(), 7);
}

// All four words: the rivals stop at once; 1 s later the finish (and the keyboard hidden), 1 s more the win.
// The last wall-done announcement carries 100 and the off-screen position.
TEST_F(ObstacleRun, TheFourthWordWinsTwoSecondsLater) {
    Boot();
    Visit(1);
    PassStartDelay();
    Type(u"абвгдsixsixsevenseeighteig");
    for (const auto* rival : rivals->_enemyControllers) EXPECT_FALSE(rival->IsGamePlaying());
    // The last word does not end play by itself: the flag stays set through the first second,
    // until the finish is announced.
    EXPECT_TRUE(mode->IsGamePlaying());
    economy.driver.StepSeconds(1.05);
    EXPECT_FALSE(mode->IsGamePlaying());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(LevelManagerEvents::OnPlayerFinishedRound)), 1);
    EXPECT_TRUE(results.empty());
    economy.driver.StepSeconds(1.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(announcements.back().Event, LevelManagerEvents::OnWinStateLoaded);
    // The last wall's blocks land after the win is reported, so extra time is needed before its
    // announcement can be looked for.
    economy.driver.StepSeconds(2.0);
    // Searched from the back because other input events may follow the last completed sequence.
    const auto last = std::find_if(inputs.rbegin(), inputs.rend(), [](const auto& a) { return a.Event == InputEvent::OnSequenceCompleted; });
    ASSERT_NE(last, inputs.rend());
    EXPECT_EQ(last->Sender.Progress, 100);
    EXPECT_EQ(last->Sender.ObstaclePosition, (Engine::Vector3{-100, -30, -100}));
}

// A rival breaking its last tower while the player types loses at once; one finishing after the last word,
// or between its last punch and its break when the player completes the fourth word, changes nothing.
TEST_F(ObstacleRun, ARivalsLastTowerLosesOnlyWhileThePlayerTypes) {
    Boot();
    Visit(1);
    PassStartDelay();
    lines.clear();
    // Calls the rival's finish directly instead of waiting for its four towers. The whole chain
    // runs inside this call, so the log can be compared without stepping a frame. Here the input
    // closes before the end is reported, the reverse of the KeyDash order.
    rivals->_enemyControllers[0]->DoFinish();
    EXPECT_EQ(lines, (std::vector<std::string>{"rivals." + std::to_string(static_cast<int>(LevelManagerEvents::OnEnemyFinished)),
                                               Line(LevelManagerEvents::OnFailStateLoaded), Line(InputEvent::OnInputSystemClosed),
                                               "end.lost"}));
    // The round is already decided, so a second arrival must not add a second result.
    rivals->_enemyControllers[1]->DoFinish();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ObstacleRun, ARivalFinishingDuringTheLastPunchIsNoLoss) {
    Data::TypeWithObstaclesEnemySetupData fast;
    fast.TimeToWrite(0.2f);
    Boot();
    Visit(1);
    // Comes after Visit, whose set-up gives the rivals their pace and would overwrite these rows.
    rivals->SetupEnemiesData({fast, fast});
    PassStartDelay();
    // Four towers at 0.2 s each: the last punch is under way at about 0.8 s.
    economy.driver.StepSeconds(0.82);
    // The last punch starts at about 0.8 s and its move takes about 0.5 s, so these 26 one-frame
    // characters must be in before roughly 1.3 s. Longer words or a larger frame step would let
    // the rival win.
    Type(u"абвгдsixsixsevenseeighteig");
    economy.driver.StepSeconds(3);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// Rival towers have 3 to 5 blocks, drawn per tower at every set-up.
TEST_F(ObstacleRun, RivalTowersAreThreeToFiveBlocksHigh) {
    Boot();
    std::set<int> heights;
    for (int visit = 0; visit < 5; ++visit) {
        Visit(1);
        for (const auto* rival : rivals->_enemyControllers)
            for (const auto* t : rival->_obstacleBuilder->ObstacleWithTextModels()) heights.insert(t->Height());
        mode->CloseLevel();
        economy.driver.Step();
    }
    // Checks both the range and that each height occurs. Five visits with two rivals and four
    // towers each give 40 draws; with equal chances, a height would be missing in fewer than one
    // run in a million.
    EXPECT_EQ(heights, (std::set<int>{3, 4, 5}));
}

// With no stored speed the rows keep their 2 s per tower: a rival finishes about 8.5 s after the start
// (four periods and the last punch's move), announcing its arrival before the mode hears of it.
TEST_F(ObstacleRun, ARivalFinishesAfterItsFourthTower) {
    economy.prefs.SetFloat("MechanicsAverageSpeed_RunWithObstacles", 0.0f);
    // Set before Boot, since these rows supply the pace when there is no stored speed to compute
    // it from.
    for (auto& row : library.Item(0)->EnemySetupData()) row.TimeToWrite(2.0f);
    Boot();
    Visit(1);
    PassStartDelay();
    lines.clear();
    // The finish is due at 4 * 2 + 0.5 = 8.5 s; the two steps look at 8.3 s and 8.7 s, on either
    // side of it.
    economy.driver.StepSeconds(8.3);
    EXPECT_TRUE(results.empty());
    economy.driver.StepSeconds(0.4);
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "rivals." + std::to_string(static_cast<int>(LevelManagerEvents::OnEnemyFinished)));
}

TEST_F(ObstacleRun, ClosingClearsTheWallsAndStopsThePendingEnd) {
    Boot();
    Visit(1);
    PassStartDelay();
    Type(u"абвгд");  // a punch under way
    // Taken before closing, as the level's list is cleared then and plain pointers would dangle. A
    // Ref tests false once its object is destroyed, which the loop below relies on.
    std::vector<Engine::Ref<Models::ObstacleModel>> walls(Walls().begin(), Walls().end());
    mode->CloseLevel();
    economy.driver.StepSeconds(3);
    for (const auto& w : walls) EXPECT_FALSE(w);
    EXPECT_FALSE(hero->IsBreaking);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(announcements.back().Event, LevelManagerEvents::OnCloseStateLoaded);
    EXPECT_EQ(inputs.back().Event, InputEvent::OnInputSystemClosed);
}

// A later visit starts its runners at rest: the velocity they ran with when the last visit closed is gone, so
// nobody slides during the count-down.
TEST_F(ObstacleRun, ALaterVisitStartsEveryRunnerAtRestOnItsStart) {
    Boot();
    Visit(1);
    PassStartDelay();
    economy.driver.StepSeconds(1.0);  // everybody runs towards the first wall
    ASSERT_GT(hero->transform().position().x, 1.0f);
    mode->CloseLevel();
    economy.driver.Step();
    Visit(1);
    economy.driver.StepSeconds(2.9);  // the count-down
    EXPECT_NEAR(hero->transform().position().x, 0.0f, 1e-3f);
    for (const auto* rival : rivals->_enemyControllers)
        EXPECT_NEAR(rival->_enemyModel->transform().position().x, 0.0f, 1e-3f) << rival->_enemyModel->gameObject().name;
}

// Once a rival has won, the player's typing changes nothing: no wall breaks, no finish is announced and the
// round is not reported again.
TEST_F(ObstacleRun, TypingAfterARivalWonChangesNothing) {
    Boot();
    Visit(1);
    PassStartDelay();
    rivals->_enemyControllers[0]->DoFinish();
    ASSERT_EQ(results, std::vector<bool>{false});
    lines.clear();
    const int height = Walls().front()->Height();
    Type(u"абвгдsixsixsevenseeighteig");
    economy.driver.StepSeconds(3);
    EXPECT_EQ(Walls().front()->Height(), height);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(LevelManagerEvents::OnPlayerFinishedRound)), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(InputEvent::OnInputAccepted)), 0);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// Walls and their blocks.
class Walls : public ObstacleRun {
protected:
    // Gives a single wall outside any level: nothing is visited, so the mode does not know it and
    // the tests drive it directly. In this fixture the name Walls means the class and hides the
    // inherited accessor, so tests work with the reference returned here.
    Models::ObstacleModel& Wall() {
        Boot();
        auto& wall = WallPrefab().Instantiate(scene(), nullptr, {3, 0, 0});
        return wall;
    }
};

TEST_F(Walls, AWordOfSixIsATowerOfSixAndEachCharacterLoosensTheTop) {
    auto& wall = Wall();
    wall.SetTowerLength(6);
    ASSERT_EQ(wall.Height(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(wall.Elements()[static_cast<std::size_t>(i)]->transform().position().y, 1.2f * i);
    wall.ModelInputSequence()->TextToInput(u"abcdef");
    wall.EnableText(true);
    wall.EnableText(true);  // listening twice still loosens one block per character
    // Goes straight to the sequence, without the input manager or frames. Four of six characters
    // leave 6 - 4 = 2 blocks.
    for (char16_t c : std::u16string(u"abcd")) wall.ModelInputSequence()->ReceiveInput(std::u16string(1, c));
    EXPECT_EQ(wall.Height(), 2);
    EXPECT_EQ(wall.LoosenedCount(), 4);
}

TEST_F(Walls, AnEmptyWallLoosensNothingAndLandingsAfterItWentDoNothing) {
    auto& wall = Wall();
    wall.ModelInputSequence()->TextToInput(u"ab");
    wall.EnableText(true);
    wall.ModelInputSequence()->ReceiveInput(u"a");
    // The character is taken while the wall has no blocks yet, so there is nothing to loosen and
    // the count must stay at 0.
    EXPECT_EQ(wall.LoosenedCount(), 0);
    wall.SetTowerLength(3);
    wall.SetElementsDestroyable();
    int landed = 0;
    Engine::Subscription sub = wall.OnObstacleBroken.Connect([&](Models::ObstacleModel&, bool) { ++landed; });
    wall.BreakObstacle();
    EXPECT_FALSE(wall.IsEnabled);
    scene().Destroy(wall.gameObject());
    // Twice the 1 s flight, so a landing that outlived the wall would have shown up in the count.
    economy.driver.StepSeconds(2);
    EXPECT_EQ(landed, 0);
}

TEST_F(Walls, EveryLandingBlockReportsAndGoes) {
    auto& wall = Wall();
    wall.SetTowerLength(3);
    wall.SetElementsDestroyable();
    int landed = 0;
    // Counts just the landings reported with crashed true; the checks at 0.9 s and 1.1 s bracket
    // the 1 s flight.
    Engine::Subscription sub = wall.OnObstacleBroken.Connect([&](Models::ObstacleModel&, bool crashed) { landed += crashed ? 1 : 0; });
    wall.BreakObstacle();
    economy.driver.StepSeconds(0.9);
    EXPECT_EQ(landed, 0);
    economy.driver.StepSeconds(0.2);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(wall.transform().childCount(), 0);
}

// The probe: a wall 1 unit ahead bounces the runner once until the ray is clear; punching passes through.
TEST_F(ObstacleRun, TheProbeBouncesOnceUntilClearAndIgnoresThePunchedWall) {
    Boot();
    auto& block = scene().CreateObject("Probe wall");
    block.layer = kHeroWalls;
    // The box is 0.2 deep, so it spans x 0.8 to 1.0 and its near face is 0.8 ahead of the runner
    // at 0. It sits on the hero's wall layer, without which the mask would skip it.
    block.transform().SetPosition({0.9f, 0.5f, 0});
    block.AddComponent<Engine::BoxCollider>().size = {0.2f, 2, 2};
    economy.driver.Step();
    struct Case {
        bool breaking;
        bool bounces;
    };
    // The punching case runs first because it leaves no bounce behind. The other case ends with a
    // tween running.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        hero->transform().SetPosition({0, 0, 0});
        hero->IsBreaking = c.breaking;
        // The later checks count active tweens in the whole scene, so any left on the hero has to
        // go first.
        scene().tweens().Kill(hero->transform());
        hero->DoMove();
        EXPECT_EQ(hero->IsFalledDown(), c.bounces);
        EXPECT_EQ(scene().tweens().ActiveCount() > 0, c.bounces);
        if (c.bounces) {
            const std::size_t tweens = scene().tweens().ActiveCount();
            hero->DoMove();  // still blocked: no second bounce
            EXPECT_EQ(scene().tweens().ActiveCount(), tweens);
            EXPECT_EQ(hero->Velocity(), Engine::Vector3::Zero());
            // From -5 the wall's near face is 5.8 away, out of the probe's reach, so the next move
            // clears the fallen state.
            hero->transform().SetPosition({-5, 0, 0});
            hero->DoMove();
            EXPECT_FALSE(hero->IsFalledDown());
        }
    }
}

}  // namespace
