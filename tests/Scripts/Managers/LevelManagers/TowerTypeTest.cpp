// The tower mode: one block per character, one block smashed per accepted character (also when characters
// come faster than a jump), the win, the double close and the level keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Models/ObstacleModel.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Managers = Assets::Scripts::Managers;
namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
using Enum::LevelManagerEvents;
using Mode = Managers::TowerTypeLevelManager;

// Fixture for a typing round on one tower. The constructor wires the scene, boots it and creates
// the level; a test then calls Visit, usually PassStartDelay, and Type followed by steps of the
// driver. Announcements and results collect in vectors that are not cleared between visits, so
// counts run over the whole test.
class TowerRound : public ::testing::Test {
protected:
    TowerRound() {
        // Key k: "abcdefghijkl" cut to 8 + k characters; key 4 is the 12-letter text.
        std::string csv = "Key,Russian,English\nTowerTypeMode.Count,6,6\n";
        // Keys 0 to 5 give texts of 8 to 13 letters, so a text's length identifies its key: 12
        // letters can only be key 4. The 14-letter source is long enough for the longest cut, 8 +
        // 5 = 13.
        for (int k = 0; k < 6; ++k) {
            const std::string t = std::string("abcdefghijklmn").substr(0, static_cast<std::size_t>(8 + k));
            // Both language columns hold the same text, so the tests do not depend on which
            // language is selected.
            csv += "TowerTypeMode." + std::to_string(k) + "," + t + "," + t + "\n";
        }
        table.LoadFromString(csv, "Localization.csv");

        bridge = &scene().CreateObject("Bridge").AddComponent<Managers::InputTextManager>();
        auto& towerGo = scene().CreateObject("Tower");
        towerGo.transform().SetPosition({0, 0, 0});
        tower = &towerGo.AddComponent<Models::ObstacleModel>();
        // With blocks 1 unit apart and the tower at y = 0, block i sits at y = i. The height
        // checks on the hero rely on this.
        tower->_offset = 1;
        tower->_elementPrefab = Engine::Prefab<Models::ObstacleParticle>([](Engine::Scene& s) -> Models::ObstacleParticle& {
            return s.CreateObject("Block").AddComponent<Models::ObstacleParticle>();
        });
        // The tower's own copy of the word, separate from the sequence handed to the mode below;
        // the first test checks that both hold the same text.
        tower->_modelInputSequence = &scene().CreateObject("TowerWord").AddComponent<Wordloom::InputSequence>();
        auto& heroGo = scene().CreateObject("Hero");
        hero = &heroGo.AddComponent<Controllers::PlayerTowerTypeController>();
        hero->_playerAnimator = &heroGo.AddComponent<Engine::Animator>();
        auto& start = scene().CreateObject("HeroStart");
        // The hero and the environment share this one transform, so moving the start onto the top
        // block also moves the place where the hero begins.
        hero->_startPlayerTransformPos = &start.transform();
        env = &scene().CreateObject("Environment").AddComponent<Controllers::TowerTypeEnvironmentController>();
        env->_towerModel = tower;
        env->_playerModelController = hero;
        env->_startTransfromPoint = &start.transform();  // the start that SetTower moves onto the top block
        text = &scene().CreateObject("Text").AddComponent<Wordloom::InputSequence>();

        mode = &scene().CreateObject("Tower").AddComponent<Mode>();
        mode->_inputTextManager = bridge;
        mode->_gameUIPanelController = &scene().CreateObject("Panel").AddComponent<Controllers::GameUIPanelController>();
        mode->_environmentController = env;
        mode->_inputSequences = {text};
        mode->_schemes = {static_cast<Enum::ColorScheme>(0)};
        mode->_localizationTable = &table;
        static_cast<Mode::Announcer&>(*mode).AddOnTriggered(Mode::Announcer::Handler::Of(hearMode));
        static_cast<Mode::InputPublisher&>(*mode).AddOnTriggered(Mode::InputPublisher::Handler::Of(hearInput));
        env->AddOnTriggered(Controllers::TowerTypeEnvironmentController::Announcer::Handler::Of(hearScene));
        ends = mode->EndGameAction.Connect([this](bool won) { results.push_back(won); });
        // Boot and CreateLevel come after all the wiring, because CreateLevel already reads the
        // text count through the localization table.
        scene().Boot();
        mode->CreateLevel();
    }

    Engine::Scene& scene() { return *driver.scene; }
    void Visit(int level) {
        mode->SendGameData(Enum::RoundInfoEnum::IntermediateRound, level, Enum::LevelManagerEnum::FakeLobby);
        mode->InitLevel();
        mode->StartLevel();
        driver.Step();  // the registration's end-of-frame reset
    }
    // Steps until the mode reports play, for at most 240 frames, or 4 s against the announced
    // delay of 3. If play never starts it returns without failing, and the checks that follow have
    // to catch it.
    void PassStartDelay() {
        for (int i = 0; i < 60 * 4 && !mode->IsGamePlaying(); ++i) driver.Step();
    }
    // Only queues the character; it has no effect until the caller steps the driver.
    void Type(char16_t c) { driver.input.QueueText(std::u16string(1, c)); }
    [[nodiscard]] int Count(LevelManagerEvents e) const {
        return static_cast<int>(std::count_if(announced.begin(), announced.end(), [e](const auto& a) { return a.Event == e; }));
    }

    // Declared before the driver so that it is destroyed after the scene whose mode points at it.
    Engine::LocalizationTable table;
    TestSupport::FrameDriver driver{5};
    // Takes the driver's scene, so it must stay declared after the driver.
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    Managers::InputTextManager* bridge = nullptr;
    Models::ObstacleModel* tower = nullptr;
    Controllers::PlayerTowerTypeController* hero = nullptr;
    Controllers::TowerTypeEnvironmentController* env = nullptr;
    Wordloom::InputSequence* text = nullptr;
    Mode* mode = nullptr;
    std::vector<Mode::Announcer::Packer> announced;
    std::vector<Mode::InputPublisher::Packer> inputs;
    std::vector<bool> results;
    // Landings the environment announced as destroyed obstacles; its other events add nothing.
    int destroyed = 0;
    std::function<void(const Mode::Announcer::Packer&)> hearMode = [this](const auto& a) { announced.push_back(a); };
    std::function<void(const Mode::InputPublisher::Packer&)> hearInput = [this](const auto& a) { inputs.push_back(a); };
    std::function<void(const Controllers::TowerTypeEnvironmentController::Announcer::Packer&)> hearScene =
        [this](const auto& a) { destroyed += a.Event == Enum::MechanicsEvents::OnObstacleDestroyed ? 1 : 0; };
    // Declared last and so destroyed first, while the mode and the results its callback writes to
    // still exist.
    Engine::Subscription ends;
};

TEST_F(TowerRound, ATwelveLetterTextBuildsTwelveBlocksAndTakesTwelveCharacters) {
    Visit(4);
    ASSERT_EQ(mode->Text().size(), 12u);
    EXPECT_EQ(tower->Height(), 12);
    EXPECT_EQ(tower->ModelInputSequence()->TextToInput(), mode->Text());
    EXPECT_FLOAT_EQ(hero->transform().position().y, 11.0f);  // on the top block
    PassStartDelay();
    ASSERT_EQ(announced.back().Event, LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(announced.back().Sequence, mode->Text());  // for the letter bubbles
    EXPECT_EQ(announced.back().LettersCount, 12);

    // Eleven of the twelve characters, each given time to land. The first leaves 11 blocks with
    // the hero at y = 10; the eleventh leaves 1 block with the hero at y = 0.
    for (int i = 0; i < 11; ++i) {
        Type(mode->Text()[static_cast<std::size_t>(i)]);
        driver.StepSeconds(0.5);
        EXPECT_EQ(tower->Height(), 11 - i);
        EXPECT_NEAR(hero->transform().position().y, static_cast<float>(10 - i), 1e-4f);  // landed on the next block
    }
    EXPECT_EQ(destroyed, 11);
    EXPECT_TRUE(results.empty());
    Type(mode->Text()[11]);
    // One frame is enough for the finish and the win to be announced; the result itself comes
    // later.
    driver.Step();
    EXPECT_EQ(Count(LevelManagerEvents::OnPlayerFinishedRound), 1);
    EXPECT_EQ(Count(LevelManagerEvents::OnWinStateLoaded), 1);
    driver.StepSeconds(0.5);
    EXPECT_EQ(tower->Height(), 0);
    // The same height as after the eleventh character, because the lowest block's position is the
    // tower's base.
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 1e-4f);  // on the tower's base
    EXPECT_EQ(destroyed, 11);                                  // the last landing is not announced
    EXPECT_TRUE(results.empty());
    // Brings the time since the last character to just over 0.8 s, past the 0.7 s delay; the check
    // before it, at about 0.5 s, was still short of it.
    driver.StepSeconds(0.3);
    EXPECT_EQ(results, std::vector<bool>{true});  // 0.7 s after the completion
    // The mode has closed itself on reporting the win, before any outside close.
    EXPECT_EQ(Count(LevelManagerEvents::OnCloseStateLoaded), 1);
    EXPECT_EQ(announced.back().LettersCount, 12);
    mode->CloseLevel();  // the game manager's close: safe to repeat
    EXPECT_EQ(Count(LevelManagerEvents::OnCloseStateLoaded), 2);
    EXPECT_FALSE(hero->gameObject().activeSelf());
}

TEST_F(TowerRound, CharactersFasterThanAJumpStillRemoveOneBlockEach) {
    Visit(0);  // 8 letters
    PassStartDelay();
    for (int i = 0; i < 5; ++i) {
        Type(mode->Text()[static_cast<std::size_t>(i)]);
        driver.Step(6);  // 0.1 s apart
    }
    // Leaves time for jumps still outstanding from the quick typing before the blocks are counted:
    // 8 - 5 = 3.
    driver.StepSeconds(1);
    EXPECT_EQ(tower->Height(), 3);
    const auto& calls = hero->_playerAnimator->calls();
    // One punch trigger per character shows that fast characters are not merged into a single
    // jump.
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "SetTrigger:#" + std::to_string(Engine::Animator::StringToHash("FallPunch"))),
              5);
}

TEST_F(TowerRound, LevelKeysAndTheTutorial) {
    Visit(1);
    EXPECT_EQ(mode->Text(), u"abcdefghi");  // level 1: key 1
    EXPECT_TRUE(inputs.back().Sender.TutorialRequired);
    EXPECT_EQ(inputs.back().ManagerType, Enum::LevelManagerEnum::TowerType);
    mode->CloseLevel();
    std::vector<std::size_t> lengths;
    for (int i = 0; i < 30; ++i) {
        // Levels 6 to 35, all beyond the last key, 5.
        Visit(6 + i);  // at and past the count: a random key from 0
        EXPECT_FALSE(inputs.back().Sender.TutorialRequired);
        lengths.push_back(mode->Text().size());
        mode->CloseLevel();
    }
    // Length 8 belongs to key 0 alone, so finding it shows that the draw includes the first key.
    // The range check after it rules out keys outside 0 to 5.
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), 8u), lengths.end());
    for (std::size_t n : lengths) EXPECT_TRUE(n >= 8 && n <= 13);
}

TEST_F(TowerRound, ATextCompletedDuringTheCountDownWinsAndAnnouncesNothingAfterTheClose) {
    Visit(0);
    // Typed right after the visit, one character per frame, so all 8 are in long before the 3 s
    // count-down ends.
    for (char16_t c : mode->Text()) {
        Type(c);
        driver.Step();
    }
    EXPECT_EQ(Count(LevelManagerEvents::OnPlayerFinishedRound), 1);
    // The start is announced before the finish, saying the text was typable from the set-up.
    const auto start = std::find_if(announced.begin(), announced.end(),
                                    [](const auto& a) { return a.Event == LevelManagerEvents::OnStartStateLoaded; });
    const auto finish = std::find_if(announced.begin(), announced.end(),
                                     [](const auto& a) { return a.Event == LevelManagerEvents::OnPlayerFinishedRound; });
    // Stops the test here if no start was announced, since start is dereferenced below.
    ASSERT_NE(start, announced.end());
    EXPECT_LT(start - announced.begin(), finish - announced.begin());
    EXPECT_EQ(start->Delay, 3);
    EXPECT_EQ(start->LettersCount, static_cast<int>(mode->Text().size()));
    driver.StepSeconds(0.8);
    EXPECT_EQ(results, std::vector<bool>{true});
    const std::size_t heard = announced.size();
    // Runs past the moment the original count-down would have ended, when a leftover timer would
    // announce the start again.
    driver.StepSeconds(4);
    EXPECT_EQ(announced.size(), heard);  // no second start announcement into the next state
    EXPECT_EQ(Count(LevelManagerEvents::OnStartStateLoaded), 1);
    EXPECT_FALSE(mode->IsGamePlaying());
}

TEST_F(TowerRound, AnOutsideCloseBeforeTheWinCancelsIt) {
    Visit(0);
    PassStartDelay();
    for (char16_t c : mode->Text()) {
        Type(c);
        driver.Step();
    }
    // Closes within the 0.7 s between the last character and the result. The 2 s that follow
    // outlast that delay, so a result still pending would show up.
    mode->CloseLevel();
    driver.StepSeconds(2);
    EXPECT_TRUE(results.empty());
    // Just the outside close: the cancelled ending does not add a close of its own.
    EXPECT_EQ(Count(LevelManagerEvents::OnCloseStateLoaded), 1);
}

// Builds its own scene because the fixture's constructor already calls CreateLevel with a valid
// count, while here that call has to throw.
TEST(TowerCount, ACountTextThatIsNoNumberIsADataError) {
    TestSupport::FrameDriver driver;
    Engine::LocalizationTable table;
    table.LoadFromString("Key,Russian,English\nTowerTypeMode.Count,many,many\n", "Localization.csv");
    auto& mode = driver.scene->CreateObject("Tower").AddComponent<Mode>();
    mode._localizationTable = &table;
    mode._schemes = {static_cast<Enum::ColorScheme>(0)};
    driver.scene->Boot();
    EXPECT_THROW(mode.CreateLevel(), Engine::FatalError);
}

}  // namespace
