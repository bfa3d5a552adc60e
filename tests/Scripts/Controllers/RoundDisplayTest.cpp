#include <cmath>

#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "FakePublishers.h"
#include "FrameDriver.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundCounter.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/RoundStarter.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/Speedometer.h"
#include "Scripts/Controllers/UIControllers/RoundDisplay/TextPointers.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Scripts/Data/LevelData.h"

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
using Enum::InputEvent;
using Enum::LevelManagerEnum;
using Input = DisplayTest::FakePublisher<InputEvent, Data::InputData>;

struct Display : ::testing::Test {
    Display() { input = &scene().CreateObject("Mode").AddComponent<Input>(); }
    Engine::Scene& scene() { return *driver.scene; }
    // Each event carries mode KeyDash, the key under which Countdown files its tutorial entry. The
    // remaining arguments fill the sender's state, and a test sets just those its listener reads.
    void Raise(InputEvent event, int progress = 0, bool tutorial = false, Engine::Vector3 obstacle = {}) {
        Input::Packer args;
        args.Event = event;
        args.ManagerType = LevelManagerEnum::KeyDash;
        args.Delay = 3;
        args.Sender.Progress = progress;
        args.Sender.TutorialRequired = tutorial;
        args.Sender.ObstaclePosition = obstacle;
        input->Raise(args);
    }
    TestSupport::FrameDriver driver;
    Input* input = nullptr;
};

// --- Countdown -----------------------------------------------------------------------------------------

struct CountdownCase {
    const char* name;
    bool tutorial;
    // Matters with a tutorial; the urge goes after its time under either value.
    bool deactivateHint;
    const char* shown;          // the text after the countdown
    bool visibleAfterHold;      // still on screen once the hold time is over
};

class Countdown : public Display, public ::testing::WithParamInterface<CountdownCase> {
protected:
    // The label starts disabled, so seeing it enabled proves that the countdown switched it on.
    // The hint delay of 2 and the urge delay of 1 are the holds the test steps by.
    void SetUp() override {
        table.LoadFromString(
            "Key,Russian,English\nGameScreen.Hint.KeyDash,Печатай,Type to run\nGameScreen.Urge,Вперед,Go!\n", "test");
        auto& object = scene().CreateObject("Countdown");
        starter = &object.AddComponent<Controllers::RoundStarter>();
        starter->_invokers = {input};
        starter->_localization = &table;
        label = &scene().CreateObject("Label").AddComponent<Engine::Label>();
        label->SetEnabled(false);
        starter->text = label;
        Controllers::TutorialBucket entry;
        entry.SetKey(LevelManagerEnum::KeyDash);
        entry.HintDelay = 2;
        entry.UrgeDelay = 1;
        entry.DeactivateHint = GetParam().deactivateHint;
        starter->_tutorialLibrary.Content().push_back(entry);
        scene().Boot();
    }
    Engine::LocalizationTable table;
    Controllers::RoundStarter* starter = nullptr;
    Engine::Label* label = nullptr;
};

// The checks fall between the whole seconds, at 1.5, 2.5 and 3.5 s, so a frame more or less
// changes nothing. The hold is then tested at 5.5 and 6.5 s with a tutorial, at 4.5 and 5.5 s
// without.
TEST_P(Countdown, CountsThreeTwoOneThenShowsTheTextForItsTime) {
    const CountdownCase& c = GetParam();
    Raise(InputEvent::OnInputSystemOpened, 0, c.tutorial);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text(), "3");
    driver.StepSeconds(1.5);
    EXPECT_EQ(label->text(), "2");
    driver.StepSeconds(1);
    EXPECT_EQ(label->text(), "1");
    driver.StepSeconds(1);
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_TRUE(label->enabled());
    const double hold = c.tutorial ? 2 : 1;
    driver.StepSeconds(hold);  // 0.5 s before the hold ends
    EXPECT_TRUE(label->enabled());
    driver.StepSeconds(1);
    EXPECT_EQ(label->enabled(), c.visibleAfterHold);
    Raise(InputEvent::OnInputAccepted);  // the first key hides what stayed
    EXPECT_FALSE(label->enabled());
}

// The cases cover both flags in every combination. The lambda names the tests, and GoogleTest
// wants such names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, Countdown,
    ::testing::Values(CountdownCase{"HintStaysUntilTheFirstKey", true, false, "Type to run", true},
                      CountdownCase{"HintGoesAfterItsTime", true, true, "Type to run", false},
                      CountdownCase{"UrgeGoesAfterItsTime", false, false, "Go!", false},
                      CountdownCase{"UrgeGoesAfterItsTimeWhateverTheHintFlag", false, true, "Go!", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tutorial library stays empty, so KeyDash is not found in it. Five seconds outlast the
// three-second count, and the label must still be untouched.
TEST_F(Display, AModeWithoutTutorialEntryGetsNoCountdown) {
    auto& starter = scene().CreateObject("Countdown").AddComponent<Controllers::RoundStarter>();
    starter._invokers = {input};
    auto& label = scene().CreateObject("Label").AddComponent<Engine::Label>();
    label.SetEnabled(false);
    starter.text = &label;
    scene().Boot();
    Raise(InputEvent::OnInputSystemOpened);
    driver.StepSeconds(5);
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.text(), "");
}

// --- Round counter -------------------------------------------------------------------------------------

struct CounterCase {
    int current, count;
    const char* text;
};

class RoundCounterTable : public ::testing::TestWithParam<CounterCase> {};

// The wrong event and the null level come first, while the label is still empty; after a valid
// event the text would already be there and a write by mistake could go unseen.
TEST_P(RoundCounterTable, ReadsTheRoundOfTheBattle) {
    TestSupport::FrameDriver driver;
    using Game = DisplayTest::FakePublisher<Enum::GameManagerEvents>;
    auto& game = driver.scene->CreateObject("Game").AddComponent<Game>();
    auto& counter = driver.scene->CreateObject("Counter").AddComponent<Controllers::RoundCounter>();
    auto& view = driver.scene->CreateObject("View").AddComponent<Controllers::DisplayableLevelCountUI>();
    view._levelText = &driver.scene->CreateObject("Text").AddComponent<Engine::Label>();
    counter._levelView = &view;
    counter._invokers = {&game};
    driver.scene->Boot();
    // The package holds a plain pointer to this level, so the level has to outlive each raise.
    Data::LevelData level(GetParam().current, GetParam().count);
    Game::Packer args;
    args.Event = Enum::GameManagerEvents::OnLevelStarted;  // not the counter's event
    args.LevelData = &level;
    game.Raise(args);
    EXPECT_EQ(view._levelText->text(), "");
    args.Event = Enum::GameManagerEvents::OnLevelLoaded;
    args.LevelData = nullptr;
    game.Raise(args);
    EXPECT_EQ(view._levelText->text(), "");
    args.LevelData = &level;
    game.Raise(args);
    EXPECT_EQ(view._levelText->text(), GetParam().text);
}

// The round number wraps at the battle's length: 5 with length 4 is round 1 again, while 8 is the
// last round, 4, and not 0. A length of 0 leaves the text empty.
INSTANTIATE_TEST_SUITE_P(Table, RoundCounterTable,
                         ::testing::Values(CounterCase{5, 4, "1/4"}, CounterCase{8, 4, "4/4"}, CounterCase{2, 4, "2/4"},
                                           CounterCase{3, 0, ""}));

// --- Speedometer ---------------------------------------------------------------------------------------

struct Speedometer : Display {
    // The arrow rests at 90 degrees, the angle it must return to. Booting enables the meter and
    // thereby starts its first one-second window.
    Speedometer() {
        auto& dial = scene().CreateObject("Dial");
        view = &dial.AddComponent<Controllers::SpeedometerViewUI>();
        arrow = &scene().CreateObject("Arrow").transform();
        arrow->SetLocalEulerAngles({0, 0, 90});
        view->_arrow = arrow;
        view->_fillBar = &dial.AddComponent<Engine::Image>();
        view->_fillBar->fillAmount = 0;
        view->_speedText = &scene().CreateObject("Speed").AddComponent<Engine::Label>();
        meter = &dial.AddComponent<Controllers::UITypeSpeedometer>();
        meter->_invokers = {input};
        meter->_view = view;
        scene().Boot();
    }
    Controllers::SpeedometerViewUI* view = nullptr;
    Controllers::UITypeSpeedometer* meter = nullptr;
    Engine::Transform* arrow = nullptr;
};

// Three keys ask for 64.8 degrees, 21.6 for each. At 60 frames a second the arrow falls from 90 to
// 57.6 in 30 frames and to 25.2 in 60, then climbs back.
TEST_F(Speedometer, TheThirdKeyOfAWindowSwingsTheArrowOutAndBackAtItsSpeed) {
    for (int i = 0; i < 3; ++i) Raise(InputEvent::OnInputAccepted);
    EXPECT_EQ(view->_speedText->text(), "3");
    driver.Step(30);  // half a second at 64.8 degrees per second
    EXPECT_NEAR(view->ArrowAngle(), 90 - 32.4, 0.01);
    driver.Step(30);
    EXPECT_NEAR(view->ArrowAngle(), 25.2, 0.01);
    // A frame moves the arrow 1.08 degrees, so the tolerance of 1.2 leaves room for one frame lost
    // at the turn. The extra frame in the last step serves the same end.
    driver.Step(30);  // back at the same rate
    EXPECT_NEAR(view->ArrowAngle(), 57.6, 1.2);
    driver.Step(31);
    EXPECT_NEAR(view->ArrowAngle(), 90, 0.01);
    // Adding 360 before the remainder makes a negative angle comparable too; 90 becomes 450 and
    // then 90 again.
    EXPECT_NEAR(std::fmod(arrow->localEulerAngles().z + 360, 360.0f), 90, 0.01);
}

// Ten keys is more than half the dial: the arrow still sweeps straight out and back, one second each way.
TEST_F(Speedometer, AFullWindowSweepsPastHalfTheDialWithoutTurningBack) {
    // Ten keys give 216 degrees, so the angle passes through -18 and reaches -126. A turn by the
    // shorter way would cover 144 degrees in the other direction.
    for (int i = 0; i < 10; ++i) Raise(InputEvent::OnInputAccepted);
    driver.Step(30);
    EXPECT_NEAR(view->ArrowAngle(), 90 - 108, 0.01);
    driver.Step(30);
    EXPECT_NEAR(view->ArrowAngle(), 90 - 216, 0.01);
    EXPECT_GT(view->_fillBar->fillAmount, 0.5f);
}

// The keys come half a second after enabling, and the window closes within 61 frames although they
// are just half a second old: it runs from enabling, not from the first key.
TEST_F(Speedometer, TheWindowIsResetEverySecondFromEnabling) {
    driver.Step(30);
    Raise(InputEvent::OnInputAccepted);
    Raise(InputEvent::OnInputRejected);  // only accepted keys count
    Raise(InputEvent::OnInputAccepted);
    EXPECT_EQ(meter->ClickCount(), 2);
    driver.Step(31);  // the window that began at enabling has closed
    EXPECT_EQ(meter->ClickCount(), 0);
    EXPECT_EQ(view->_speedText->text(), "2");  // the display keeps its last value
    Raise(InputEvent::OnInputAccepted);
    EXPECT_EQ(view->_speedText->text(), "1");
}

// --- Pointer and cross ---------------------------------------------------------------------------------

struct Markers : Display {
    Engine::GameObject& Object(const char* name) { return scene().CreateObject(name); }
};

// Progress 4 puts the cross six units to the right of the start point, from 10 to 16, at the same
// height and one unit lower in z. Once its time is over it is hidden and parked at height -10.
TEST_F(Markers, AMistakeAtProgressFourPutsTheCrossOnItsLetterForHalfASecond) {
    auto& mover = Object("Cross mover").AddComponent<Controllers::MistakeCrossMover>();
    mover._invokers = {input};
    auto& cross = Object("Cross");
    cross.SetActive(false);
    mover._crossTransform = &cross.transform();
    auto& start = Object("Start");
    start.transform().SetPosition({10, 1, 0});
    mover._startPoint = &start.transform();
    scene().Boot();

    Raise(InputEvent::OnInputRejected, 4);
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_EQ(cross.transform().position(), (Engine::Vector3{16, 1, -1}));
    driver.StepSeconds(0.4);
    EXPECT_TRUE(cross.activeSelf());
    driver.StepSeconds(0.2);
    EXPECT_FALSE(cross.activeSelf());
    EXPECT_EQ(cross.transform().position(), (Engine::Vector3{0, -10, 0}));

    Raise(InputEvent::OnInputRejected, 2);
    driver.StepSeconds(0.1);
    Raise(InputEvent::OnInputAccepted);  // a right key within the half second hides it at once
    EXPECT_FALSE(cross.activeSelf());
}

TEST_F(Markers, ThePointerClimbsTheWallAndShowsTheCrossAfterAMistake) {
    auto& mover = Object("Pointer mover").AddComponent<Controllers::PointerMover>();
    mover._invokers = {input};
    auto& pointer = Object("Pointer");
    auto& look = Object("Look");
    auto& cross = Object("Cross");
    mover._pointerTransform = &pointer.transform();
    // First the normal look, then the cross; a mistake shows the second in place of the first for
    // a limited time.
    mover._crossPointerPair = {&look, &cross};
    mover._letterSize = 0.5f;
    mover._offset = {1, 0, 0};
    scene().Boot();

    // The height is the obstacle's plus progress times letter size, 2 + 3 * 0.5 = 3.5, and the
    // offset moves x from 0 to 1.
    Raise(InputEvent::OnInputAccepted, 3, false, {0, 2, 5});
    EXPECT_EQ(pointer.transform().position(), (Engine::Vector3{1, 3.5f, 5}));
    Raise(InputEvent::OnInputRejected, 3, false, {0, 2, 5});
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_FALSE(look.activeSelf());
    driver.StepSeconds(0.6);
    EXPECT_FALSE(cross.activeSelf());
    EXPECT_TRUE(look.activeSelf());
    Raise(InputEvent::OnInputSystemClosed);
    EXPECT_FALSE(pointer.activeSelf());
    EXPECT_EQ(pointer.transform().position(), (Engine::Vector3{0, -30, 0}));
}

}  // namespace

namespace {

// The markers' offsets are authored per orientation of the text, and found by it (by name in data files).
TEST(CursorBuckets, AreFoundByTheOrientationOfTheTextWithTheirOffset) {
    namespace Enum = Assets::Scripts::Enum;
    Corvel::LibS::LinkedLibrary<Enum::CursorOrientation, Assets::Scripts::Controllers::CursorBucket> cursors;
    for (auto [orientation, offset] : {std::pair{Enum::CursorOrientation::Horizontal, Engine::Vector3{2, 0, -1}},
                                       std::pair{Enum::CursorOrientation::Vertical, Engine::Vector3{0, 1, 0}}}) {
        Assets::Scripts::Controllers::CursorBucket entry;
        entry.SetKey(orientation);
        entry.Offset = offset;
        cursors.Content().push_back(entry);
    }
    ASSERT_NE(cursors.Item(Enum::CursorOrientation::Vertical), nullptr);
    EXPECT_EQ(cursors.Item(Enum::CursorOrientation::Vertical)->Offset, (Engine::Vector3{0, 1, 0}));
    EXPECT_EQ(Enum::ValueOf<Enum::CursorOrientation>("Horizontal"), Enum::CursorOrientation::Horizontal);
}

}  // namespace
