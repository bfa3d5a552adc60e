// Type-and-throw on a fixed clock: the names' timing, the throw, the pursuer's approach and knock-back, the
// level's end and the authored-data checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Models/MapModels/ThrowRunMapModel.h"
#include "Scripts/Models/ThrowModel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
using Enum::InputEvent;
using Enum::LevelManagerEvents;
using Enum::ThrowModeEnum;
using Mode = Managers::TypeAndThrowLevelManager;

// Length of one frame in seconds, used as a margin where a check must fall just after an event.
constexpr float kStep = TestSupport::FrameDriver::kStep;

// Builds a complete type-and-throw level with a hero, one pursuer, a scrolling map and a finish,
// and records the announcements. Unlike the tower fixture it does not boot the scene, so a test
// can still change the authored data or object positions first. Tests of the whole mode then call
// Boot, Visit and PassStartDelay; tests of the pursuer boot the scene and drive its manager
// directly.
class ThrowRound : public ::testing::Test {
protected:
    ThrowRound() {
        table.LoadFromString(
            "Key,Russian,English\nModeThrow.Apple,apple,apple\nModeThrow.Banana,banana,banana\n"
            "ModeThrow.Kiwi,kiwi,kiwi\nModeThrow.Unicorn,unicorn,unicorn\n",
            "Localization.csv");
        // The levels differ in what they can show: level 0 is a single short name, level 1 has
        // three names for the order and the timeline, and level 2 has one long name for the letter
        // time.
        AddLevel(0, {ThrowModeEnum::Kiwi});
        AddLevel(1, {ThrowModeEnum::Apple, ThrowModeEnum::Banana, ThrowModeEnum::Kiwi});
        AddLevel(2, {ThrowModeEnum::Unicorn});
        for (ThrowModeEnum type : {ThrowModeEnum::Apple, ThrowModeEnum::Banana, ThrowModeEnum::Kiwi, ThrowModeEnum::Unicorn})
            throws._typeAndThrowDatas.push_back({type, Engine::Prefab<Models::ThrowModel>([this](Engine::Scene& s) -> Models::ThrowModel& {
                // Counts each item the template creates, so tests can tell whether a completed
                // name led to a throw.
                ++itemsMade;
                return s.CreateObject("Item").AddComponent<Models::ThrowModel>();
            })});
        Build();
    }

    // Adds one authored level. The key is what the level number is matched against, and the items
    // keep the order in which they are to be typed.
    void AddLevel(int key, std::vector<ThrowModeEnum> items) {
        Data::TypeAndThrowPreferencesBucket level;
        level.SetKey(key);
        for (ThrowModeEnum i : items) level._typeAndThrowDatas.push_back({i});
        library.Content().push_back(level);
    }

    Engine::Scene& scene() { return *driver.scene; }
    // Creates an object that serves just as a position and returns its transform, which stays
    // valid as long as the scene keeps the object.
    Engine::Transform& Point(const std::string& name, Engine::Vector3 at) {
        auto& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        return go.transform();
    }
    // Makes a character with its own animator, whose call log is what Calls reads. The hero and
    // the pursuer's model are both made this way.
    Controllers::TypeAndThrowPlayerController& Runner(const std::string& name) {
        auto& go = scene().CreateObject(name);
        auto& runner = go.AddComponent<Controllers::TypeAndThrowPlayerController>();
        runner._playerAnimator = &go.AddComponent<Engine::Animator>();
        return runner;
    }

    // Creates and connects the objects but does not boot the scene. Objects that others refer to
    // come first: the hero, for example, must exist before it can be the key of its portal.
    void Build() {
        bridge = &scene().CreateObject("Bridge").AddComponent<Managers::InputTextManager>();
        panel = &scene().CreateObject("GamePanel").AddComponent<Controllers::GameUIPanelController>();
        hero = &Runner("Hero");
        auto& pursuerGo = scene().CreateObject("Pursuer");
        // The pursuer begins exactly at its start point, z = -8, so the distances in the tests can
        // be counted from there.
        pursuerGo.transform().SetPosition({0, 0, -8});
        pursuer = &pursuerGo.AddComponent<Controllers::ThrowTypeEnemyController>();
        pursuer->_startPoint = &Point("PursuerStart", {0, 0, -8});
        pursuerModel = &Runner("PursuerModel");
        // The model is a child of the pursuer. Tests read positions from the parent and animation
        // triggers from the model.
        pursuerModel->transform().SetParent(&pursuerGo.transform(), false);
        pursuer->_enemyModel = pursuerModel;
        pursuers = &scene().CreateObject("Pursuers").AddComponent<Managers::ThrowRunEnemyManager>();
        pursuers->_enemyControllers = {pursuer};

        auto& mapGo = scene().CreateObject("Map");
        map = &mapGo.AddComponent<Models::ThrowRunMapModel>();
        map->_map = &scene().CreateObject("Ground");
        // Direction and speed together move the ground by -2 along z each second.
        map->_direction = {0, 0, -1};
        map->_speed = 2;

        env = &scene().CreateObject("Environment").AddComponent<Controllers::TypeAndThrowEnvironmentController>();
        env->_playerModelController = hero;
        env->_pursuerController = pursuer;
        env->_startPosTransform = &Point("HeroStart", {0, 0, 0});
        env->_handPosTransform = &Point("Hand", {0, 1, 0});
        env->_itemSpawnPoint = &Point("Spawn", {0, 1, 0});
        env->_mapModel = map;
        text = &scene().CreateObject("Text").AddComponent<Wordloom::InputSequence>();
        // The environment and the mode share this one sequence, so the text that the tests read is
        // the same for both.
        env->_keyDashInputSequence = text;

        finish = &scene().CreateObject("Finish").AddComponent<Controllers::ThrowTypeEndLevelController>();
        finish->_finishPlace = &scene().CreateObject("FinishPlace");
        finish->_placePointTransform = &Point("FinishFrom", {0, 0, 20});
        finish->_targetPointTransfrom = &Point("FinishTo", {0, 5, 4});
        Controllers::PortalBucket portal;
        // The portal is looked up by the hero's object, and the finish announcement is expected to
        // carry the transform stored here.
        portal.SetKey(&hero->gameObject());
        portal.Portal = &Point("HeroPortal", {0, 0, 10});
        finish->Portals.Content().push_back(portal);

        mode = &scene().CreateObject("Throw").AddComponent<Mode>();
        mode->_inputTextManager = bridge;
        mode->_gameUIPanelController = panel;
        mode->_environmentController = env;
        mode->_endController = finish;
        mode->_preferencesLibrary = &library;
        mode->_inputSequences = {text};
        mode->_enemyManager = pursuers;
        mode->_throwObjectsSO = &throws;
        // With a single entry the choice of pursuer is fixed, so tests can expect a certain
        // person.
        mode->_enemies = {Enum::PersonType::Clown};
        mode->_schemes = {static_cast<Enum::ColorScheme>(0)};
        mode->_localizationTable = &table;

        // The mode publishes level events, input events and achievements separately; each cast
        // selects one of the three.
        static_cast<Mode::Announcer&>(*mode).AddOnTriggered(Mode::Announcer::Handler::Of(hearMode));
        static_cast<Mode::InputPublisher&>(*mode).AddOnTriggered(Mode::InputPublisher::Handler::Of(hearInput));
        static_cast<Mode::AchievementPublisher&>(*mode).AddOnTriggered(Mode::AchievementPublisher::Handler::Of(hearAchievement));
        env->AddOnTriggered(Controllers::TypeAndThrowEnvironmentController::Announcer::Handler::Of(hearScene));
        punched = env->EnemyPunchAction.Connect([this] { lines.push_back("punch@" + Now()); });
        ends = mode->EndGameAction.Connect([this](bool won) {
            results.push_back(won);
            lines.push_back(std::string(won ? "won@" : "lost@") + Now());
        });
    }

    [[nodiscard]] double Clock() const { return driver.scene->time().TimeSinceStart(); }
    // Gives the time since play began with two decimals. Until PassStartDelay has run once,
    // startedAt is 0 and the value counts from the start of the scene.
    [[nodiscard]] std::string Now() const {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2f", Clock() - startedAt);
        return buffer;
    }

    // Kept out of the constructor because CreateLevel checks the authored data, and one test has
    // to break that data beforehand.
    void Boot() {
        scene().Boot();
        mode->CreateLevel();
    }
    // Does not step the driver, so a test that types during the count-down must first step one
    // frame itself.
    void Visit(int level = 1, Enum::RoundInfoEnum round = Enum::RoundInfoEnum::IntermediateRound) {
        mode->SendGameData(round, level, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        mode->StartLevel();
    }
    // Steps until play begins (the end of the 3 s count-down).
    void PassStartDelay() {
        // The limit of 240 frames is 4 s, one second more than the count-down, so a level that
        // does not start ends the loop instead of hanging it.
        for (int i = 0; i < 60 * 4 && !mode->IsGamePlaying(); ++i) driver.Step();
        // From here on StepUntil and Now measure from the start of play. A later visit keeps the
        // old value until this runs again.
        startedAt = Clock();
    }
    // Types one character per frame, so typing takes time: "apple" uses 5 frames, about 0.08 s.
    void Type(const std::u16string& typed) {
        for (char16_t c : typed) {
            driver.input.QueueText(std::u16string(1, c));
            driver.Step();
        }
    }
    // The target counts from the start of play and not from the moment of the call, so callers
    // that want to wait add the current time themselves. A target already passed steps no frame.
    // The small tolerance keeps rounding in the clock from costing an extra frame.
    void StepUntil(double secondsSinceStart) {
        while (Clock() - startedAt < secondsSinceStart - 1e-6) driver.Step();
    }
    [[nodiscard]] int Count(LevelManagerEvents e) const {
        return static_cast<int>(std::count_if(announced.begin(), announced.end(), [e](const auto& a) { return a.Event == e; }));
    }
    // Counts how often a trigger was set on a character. The log may hold the trigger by name or
    // by hash, so both spellings are counted and a test can use the plain name.
    [[nodiscard]] static int Calls(const Controllers::TypeAndThrowPlayerController& runner, const std::string& call) {
        // A trigger no transition listens to is logged by its hash.
        const auto& calls = runner._playerAnimator->calls();
        // A search from position 0 matches just the beginning of the text. "SetTrigger:Jump" thus
        // becomes "SetTrigger:#" followed by the hash of "Jump".
        const std::string prefix = "SetTrigger:";
        const std::string hashed = call.rfind(prefix, 0) == 0
                                       ? prefix + "#" + std::to_string(Engine::Animator::StringToHash(call.substr(prefix.size())))
                                       : call;
        return static_cast<int>(std::count(calls.begin(), calls.end(), call) + std::count(calls.begin(), calls.end(), hashed));
    }

    // The table, the levels and the templates are declared before the driver and so outlive the
    // scene, whose mode holds pointers to them.
    Engine::LocalizationTable table;
    Data::TypeAndThrowPreferencesLibrary library;
    Data::ThrowObjectsSO throws;
    TestSupport::FrameDriver driver{77};
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    Managers::InputTextManager* bridge = nullptr;
    Controllers::GameUIPanelController* panel = nullptr;
    Controllers::TypeAndThrowPlayerController* hero = nullptr;
    Controllers::TypeAndThrowPlayerController* pursuerModel = nullptr;
    Controllers::ThrowTypeEnemyController* pursuer = nullptr;
    Managers::ThrowRunEnemyManager* pursuers = nullptr;
    Models::ThrowRunMapModel* map = nullptr;
    Controllers::TypeAndThrowEnvironmentController* env = nullptr;
    Controllers::ThrowTypeEndLevelController* finish = nullptr;
    Wordloom::InputSequence* text = nullptr;
    Mode* mode = nullptr;
    int itemsMade = 0;
    // Scene time at which play last began; the zero point for StepUntil and Now.
    double startedAt = 0;
    std::vector<std::string> lines;
    std::vector<bool> results;
    std::vector<Mode::Announcer::Packer> announced;
    std::vector<Mode::InputPublisher::Packer> inputs;
    std::vector<Enum::InteractionEvents> achievements;
    // Counts how often a thrown item reached the pursuer, as announced by the environment.
    int pushes = 0;
    std::function<void(const Mode::Announcer::Packer&)> hearMode = [this](const auto& a) {
        announced.push_back(a);
        lines.push_back(std::to_string(static_cast<int>(a.Event)) + "@" + Now());
    };
    std::function<void(const Mode::InputPublisher::Packer&)> hearInput = [this](const auto& a) { inputs.push_back(a); };
    std::function<void(const Mode::AchievementPublisher::Packer&)> hearAchievement = [this](const auto& a) {
        achievements.push_back(a.Event);
    };
    std::function<void(const Controllers::TypeAndThrowEnvironmentController::Announcer::Packer&)> hearScene =
        [this](const auto& a) { pushes += a.Event == Enum::MechanicsEvents::OnEnemyPushed ? 1 : 0; };
    Engine::Subscription punched;
    Engine::Subscription ends;
};

TEST_F(ThrowRound, AWonLevelOfThreeNamesFollowsTheTimeline) {
    Boot();
    Visit(1);
    EXPECT_EQ(text->TextToInput(), u"apple");  // typeable already during the count-down
    PassStartDelay();
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().Event, LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(announced.back().LettersCount, 5 + 6 + 4);  // every item, not only the first
    // One second per letter gives 5 s for "apple". The tolerance covers the one frame that may
    // already have been taken off.
    EXPECT_NEAR(mode->TimeForWordTyping(), 5.0f, 0.02f);
    // The approach lasts as long as the typing time, so the pursuer arrives when the time runs
    // out.
    EXPECT_FLOAT_EQ(pursuer->OvertakeDuration, 5.0f);

    StepUntil(1.0);
    Type(u"apple");  // typed at about 1.08 s
    // Later waits are based on this moment because each step of the throw is timed from the
    // completed name.
    const double typedAt = Clock() - startedAt;
    EXPECT_FALSE(mode->IsGamePlaying());  // the timer stopped
    // Remembered so that the check after the hit can show that no time was lost while the item
    // flew.
    const float left = mode->TimeForWordTyping();
    EXPECT_EQ(itemsMade, 1);  // thrown at once
    EXPECT_EQ(pushes, 0);
    StepUntil(typedAt + 0.6);
    EXPECT_EQ(pushes, 1);  // the item reached the pursuer 0.5 s after the throw
    EXPECT_EQ(Calls(*pursuerModel, "SetTrigger:Hitted"), 1);
    EXPECT_EQ(Calls(*hero, "SetTrigger:Jump"), 1);
    EXPECT_FLOAT_EQ(mode->TimeForWordTyping(), left);
    // Made up of 0.5 s of flight, 1 s of knock-back and about one frame. The wait must stay this
    // tight, because the pursuer then approaches again at 6 units in 5 s, and a later check would
    // find it outside the tolerance.
    StepUntil(typedAt + 1.52);
    EXPECT_NEAR(pursuer->transform().position().z, -8.0f, 0.1f);  // back at its start 1 s after the hit
    EXPECT_EQ(text->TextToInput(), u"apple");
    StepUntil(typedAt + 2.1);
    EXPECT_EQ(text->TextToInput(), u"banana");  // 2 s after the throw
    EXPECT_TRUE(mode->IsGamePlaying());
    // "banana" allows 6 s, of which about 0.1 s has passed since the name appeared; hence the
    // wider tolerance.
    EXPECT_NEAR(mode->TimeForWordTyping(), 6.0f, 0.15f);
    EXPECT_FLOAT_EQ(pursuer->OvertakeDuration, 6.0f);
    EXPECT_EQ(pursuers->ArrivalSubscriptionCount(), 1u);  // once per round, not once per item

    Type(u"banana");
    StepUntil(Clock() - startedAt + 2.1);
    EXPECT_EQ(text->TextToInput(), u"kiwi");
    Type(u"kiwi");
    const double lastTypedAt = Clock() - startedAt;
    StepUntil(lastTypedAt + 2.1);
    EXPECT_EQ(Count(LevelManagerEvents::OnPlayerFinishedRound), 1);
    EXPECT_EQ(Count(LevelManagerEvents::OnWinStateLoaded), 1);
    // The win is the latest event, so the finish was announced before it.
    EXPECT_EQ(announced.back().Event, LevelManagerEvents::OnWinStateLoaded);
    const auto finishAnnouncement =
        std::find_if(announced.begin(), announced.end(), [](const auto& a) { return a.Event == LevelManagerEvents::OnPlayerFinishedRound; });
    EXPECT_EQ(finishAnnouncement->FinishTransform, finish->Portals.PortalOf(&hero->gameObject()));
    EXPECT_TRUE(finish->_finishPlace->activeSelf());
    EXPECT_FALSE(env->IsMoving());
    EXPECT_EQ(Calls(*hero, "SetTrigger:FallFlat"), 1);
    // At 2.1 s the win is announced but not yet reported; the report follows by 3.2 s, which
    // leaves time for the hero's ending.
    EXPECT_TRUE(results.empty());
    StepUntil(lastTypedAt + 3.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(itemsMade, 3);
    // One per accepted character: 5 + 6 + 4 = 15.
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), Enum::InteractionEvents::OnSymbolPrinted), 15);
    // Ten more seconds, long enough for a second report to show up.
    driver.Step(600);
    EXPECT_EQ(results, std::vector<bool>{true});  // reported once
}

TEST_F(ThrowRound, ATimeoutOnTheSecondOfThreeItemsLosesAndTheThirdIsNeverShown) {
    Boot();
    Visit(1);
    PassStartDelay();
    Type(u"apple");
    StepUntil(Clock() - startedAt + 2.1);
    ASSERT_EQ(text->TextToInput(), u"banana");
    // Read up to about 0.1 s after the name appeared, so adding its 6 s lands just past the end of
    // its time.
    const double registeredAt = Clock() - startedAt;
    // Half a name neither extends the time nor prevents the loss.
    Type(u"ban");
    StepUntil(registeredAt + 6.0 + 2 * kStep);
    EXPECT_FALSE(mode->IsGamePlaying());
    EXPECT_EQ(Count(LevelManagerEvents::OnFailStateLoaded), 1);  // one frame after the time ran out
    EXPECT_EQ(Calls(*pursuerModel, "SetTrigger:Punch"), 1);
    EXPECT_EQ(Calls(*hero, "SetTrigger:FallDown"), 1);
    EXPECT_FALSE(finish->_finishPlace->activeSelf());
    StepUntil(registeredAt + 7.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    driver.Step(600);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The lost name stays in place and "kiwi" does not follow, which together with the single item
    // made shows that the round really stopped.
    EXPECT_EQ(text->TextToInput(), u"banana");
    EXPECT_EQ(itemsMade, 1);
    // The pursuer here is the clown, so a win would have raised this event.
    EXPECT_TRUE(achievements.end() == std::find(achievements.begin(), achievements.end(), Enum::InteractionEvents::OnClownEscaped));
}

// Plays the same one-item level with three pursuers in one fixture, to show that the achievement
// depends on who was chasing. The last case is a person for whom neither event is expected.
TEST_F(ThrowRound, AWonLevelRaisesThePursuersEscapeAchievement) {
    struct Case {
        Enum::PersonType pursuer;
        int clown, granny;
    };
    for (const Case c : {Case{Enum::PersonType::Clown, 1, 0}, Case{Enum::PersonType::Grandmother, 0, 1},
                         Case{static_cast<Enum::PersonType>(0), 0, 0}}) {
        // The records grow over the whole test, so they are emptied before each case; otherwise
        // the second case would still count the first one's escape.
        achievements.clear();
        results.clear();
        // Set before the visit, which is when the pursuer for the round is chosen.
        mode->_enemies = {c.pursuer};
        // The scene and the level are created once and reused by the later cases.
        if (!scene().IsBooted()) Boot();
        Visit(0);  // one item: "kiwi"
        PassStartDelay();
        EXPECT_EQ(mode->CurrentEnemy(), c.pursuer);
        Type(u"kiwi");
        // Covers the 2 s after the throw and the further second or so until the win is reported.
        StepUntil(Clock() - startedAt + 3.5);
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_EQ(std::count(achievements.begin(), achievements.end(), Enum::InteractionEvents::OnClownEscaped), c.clown);
        EXPECT_EQ(std::count(achievements.begin(), achievements.end(), Enum::InteractionEvents::OnGrannyEscaped), c.granny);
        mode->CloseLevel();
    }
}

TEST_F(ThrowRound, ANameCompletedDuringTheCountDownThrowsNothing) {
    Boot();
    Visit(0);
    driver.Step();  // the registration's end-of-frame reset
    Type(u"kiwi");  // during the count-down: accepted, but no throw
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), Enum::InteractionEvents::OnSymbolPrinted), 4);
    PassStartDelay();
    // Ten frames of play would be enough to show an item, since a throw creates it at once.
    driver.Step(10);
    EXPECT_EQ(itemsMade, 0);
    EXPECT_TRUE(mode->IsGamePlaying());
    EXPECT_EQ(text->Progress(), 0);  // the start registered the name afresh
    // The same name typed again now throws, so the early completion did not use it up.
    Type(u"kiwi");
    driver.Step(5);
    EXPECT_EQ(itemsMade, 1);
}

TEST_F(ThrowRound, ANameCompletedAfterItsTimeRanOutThrowsNothing) {
    Boot();
    Visit(0);
    PassStartDelay();
    // Leaves one letter open, so the name could be completed by a single character after the
    // deadline.
    Type(u"kiw");
    while (mode->IsGamePlaying()) driver.Step();  // the frame in which the time runs out
    // Arrives one frame after play stopped, the closest a late character can come here.
    Type(u"i");
    driver.StepSeconds(2);
    EXPECT_EQ(itemsMade, 0);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ThrowRound, LevelKeysTutorialAndLetterTime) {
    Boot();
    EXPECT_EQ(mode->MaxLevelsCount(), 3);
    Visit(1);
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.back().Event, InputEvent::OnInputSystemOpened);
    EXPECT_TRUE(inputs.back().Sender.TutorialRequired);
    EXPECT_EQ(inputs.back().ManagerType, Enum::LevelManagerEnum::TypeAndThrow);
    EXPECT_EQ(inputs.back().Delay, 3);
    // The first announcement of the visit already names the pursuer.
    ASSERT_EQ(announced.front().Persons, std::vector<Enum::PersonType>{Enum::PersonType::Clown});
    mode->CloseLevel();
    EXPECT_EQ(inputs.back().Event, InputEvent::OnInputSystemClosed);

    Visit(2);  // "unicorn": 7 letters allow 7 s, and the approach lasts as long
    EXPECT_FALSE(inputs.back().Sender.TutorialRequired);
    PassStartDelay();
    EXPECT_NEAR(mode->TimeForWordTyping(), 7.0f, 0.02f);
    EXPECT_FLOAT_EQ(pursuer->OvertakeDuration, 7.0f);
    mode->CloseLevel();

    std::vector<int> keys;  // at and past the count: an authored level at random
    for (int i = 0; i < 40; ++i) {
        // The key is settled by the data alone, so these 40 draws need no level to be started. The
        // numbers run from 3 to 6, at and past the three authored levels.
        mode->SendGameData(Enum::RoundInfoEnum::IntermediateRound, 3 + i % 4, Enum::LevelManagerEnum::FakeLobby);
        keys.push_back(mode->GetLevelKey());
    }
    for (int k : keys) EXPECT_TRUE(k >= 0 && k <= 2);
    // The product is positive just when both the lowest and the highest key were drawn, so the
    // random choice reaches both ends of the range.
    EXPECT_GT(std::count(keys.begin(), keys.end(), 0) * std::count(keys.begin(), keys.end(), 2), 0);
}

TEST_F(ThrowRound, AnItemWithoutATemplateRowIsABootError) {
    // Unicorn was added last in the constructor, so this removes its template while level 2 still
    // uses it.
    throws._typeAndThrowDatas.pop_back();  // Unicorn
    scene().Boot();
    try {
        // Level 2 has not been visited, so the error shows that creation checks the authored
        // levels in advance.
        mode->CreateLevel();
        FAIL() << "no error";
    } catch (const Engine::FatalError& e) {
        // The message has to name the item, so that the missing row can be found.
        EXPECT_NE(std::string(e.what()).find("Unicorn"), std::string::npos);
    }
}

// The pursuer on its own.
class Pursuer : public ThrowRound {};

// The distance is 6 units, from z = -8 to z = -2. After 2.5 of 5 s half of it is done, which gives
// -5.
TEST_F(Pursuer, ApproachesSixUnitsAlongItsDirectionOverItsDuration) {
    scene().Boot();
    pursuer->EnableModel(true);
    pursuers->StartGame();  // the default 5 s
    driver.StepSeconds(2.5);
    EXPECT_NEAR(pursuer->transform().position().z, -8 + 3.0f, 0.1f);
    // Brings the total to 5.1 s, just past the arrival, where the pursuer must stop at -2 and not
    // run on.
    driver.StepSeconds(2.6);
    EXPECT_NEAR(pursuer->transform().position().z, -2.0f, 1e-3f);
    EXPECT_TRUE(pursuers->GetElements().empty());
}

// With 4 s for 6 units the pursuer covers 3 units in 2 s. The hit comes at this half-way point.
TEST_F(Pursuer, AHitSendsItBackAndRestartsTheFullApproach) {
    scene().Boot();
    pursuer->EnableModel(true);
    pursuers->SetupEnemiesData({4.0f});
    pursuers->StartGame();
    driver.StepSeconds(2.0);  // half way: z = -5
    pursuer->ReceiveAttack();
    // The way back takes 1 s whatever the approach time; the extra frame lets it finish.
    driver.StepSeconds(1.0 + kStep);
    EXPECT_NEAR(pursuer->transform().position().z, -8.0f, 0.05f);
    driver.StepSeconds(2.0);
    // Had it resumed with just the 2 s that were left, it would be at -2 by now.
    EXPECT_NEAR(pursuer->transform().position().z, -5.0f, 0.1f);  // a full 4 s approach from the start
    EXPECT_EQ(Calls(*pursuerModel, "SetTrigger:Hitted"), 1);
}

// The first approach has moved 0.6 units after 1 s when a second one of 1 s replaces it and
// reaches the end at -2.
TEST_F(Pursuer, ANewerApproachTakesOverFromTheRunningOne) {
    scene().Boot();
    pursuer->EnableModel(true);
    pursuers->SetupEnemiesData({10.0f});
    pursuers->StartGame();
    driver.StepSeconds(1.0);
    pursuers->SetupEnemiesData({1.0f});
    pursuers->StartGame();
    driver.StepSeconds(1.1);
    EXPECT_NEAR(pursuer->transform().position().z, -2.0f, 1e-3f);
    // The slow approach would be at about -3.7 by now, so if it were still running it would have
    // pulled the pursuer back.
    driver.StepSeconds(5);
    EXPECT_NEAR(pursuer->transform().position().z, -2.0f, 1e-3f);  // the slow one does not come back
    pursuers->EndGame();
}

TEST_F(Pursuer, TheMapScrollsAndDisablingPutsItBack) {
    // Placed before the boot and away from the origin, so the check can tell a return to the
    // authored position from a reset to zero.
    map->_map->transform().SetPosition({1, 0, 0});
    scene().Boot();
    env->EnableLevelEnviroment(true);
    driver.StepSeconds(1.0);
    EXPECT_NEAR(map->_map->transform().position().z, -2.0f, 0.05f);
    // Disabling restores the map's position after the scroll and also hides the hero.
    env->EnableLevelEnviroment(false);
    EXPECT_EQ(map->_map->transform().position(), (Engine::Vector3{1, 0, 0}));
    EXPECT_FALSE(hero->gameObject().activeSelf());
}

}  // namespace
