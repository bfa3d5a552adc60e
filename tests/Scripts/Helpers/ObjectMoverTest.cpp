// Movers: what an announcement moves, from where to where, when, with which easing, and what happens when the
// payload or the scene does not hold what an entry needs.

#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Tween/TweenRunner.h"
#include "FrameDriver.h"
#include "Scripts/Helpers/ObjectServices/ObjectMover.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
using Assets::Scripts::Helpers::ObjectServices::ObjectMover;
using Assets::Scripts::Helpers::ObjectServices::ObjectMoverBucket;
using Corvel::Services::MovementType;
using Enum::LevelManagerEvents;

// Publisher under the test's control. It is a component, so it can sit on a scene object, be
// listed as an invoker and also serve as the Sender of a payload. Sender and finish default to
// null, which is how a test leaves them out of the announcement.
class State final : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    void Announce(LevelManagerEvents event, Engine::Component* sender = nullptr, Engine::Transform* finish = nullptr) {
        Packer p;
        p.Event = event;
        p.Sender = sender;
        p.FinishTransform = finish;
        RaiseOnTriggered(p);
    }
};

// Members are initialised in the order they are declared, so driver must stay first: scene refers
// into it, and the objects below are created in that scene.
struct MoverFixture : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    State& state = scene.CreateObject("State").AddComponent<State>();
    ObjectMover& mover = scene.CreateObject("Mover").AddComponent<ObjectMover>();
    Engine::Transform& prop = scene.CreateObject("Prop").transform();
    Engine::Transform& start = scene.CreateObject("Start").transform();
    Engine::Transform& finish = scene.CreateObject("Finish").transform();

    MoverFixture() {
        // The invoker is set before the scene boots. Tests add their entries first, then call
        // scene.Boot(), and announce only after that.
        mover._invokers = {&state};
        // Height 5 is off the line from start to finish, so a test can tell an object placed at
        // the start from one left where it was.
        prop.SetPosition({0, 5, 0});
        start.SetPosition({-10, 0, 0});
        finish.SetPosition({10, 0, 0});
    }
    // Sets the key and the three transforms and leaves the bucket's other defaults alone. Finish
    // changing the returned entry before calling Entry again, because push_back may move the
    // stored entries and leave older references dangling.
    ObjectMoverBucket& Entry(LevelManagerEvents event = LevelManagerEvents::OnSetupStateLoaded) {
        ObjectMoverBucket bucket;
        bucket.SetKey(event);
        bucket.Object = &prop;
        bucket.StartTransform = &start;
        bucket.FinishTransfrom = &finish;
        mover._serviceLibrary.Content().push_back(bucket);
        return mover._serviceLibrary.Content().back();
    }
};

TEST_F(MoverFixture, ANewEntryMovesItsObjectFromStartToFinishInOneSecondAndLeavesItActive) {
    Entry();
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(prop.position(), start.position());  // placed inside the announcement
    // Half of the default second: x strictly between both ends rules out a movement that has not
    // begun as well as one that has already finished.
    driver.StepSeconds(0.5);
    EXPECT_GT(prop.position().x, -10.0f);
    EXPECT_LT(prop.position().x, 10.0f);
    EXPECT_FLOAT_EQ(prop.position().y, 0.0f);  // a move, not a jump
    // The total is now 1.1 seconds, slightly past the default duration, so a frame's rounding
    // cannot leave the tween unfinished.
    driver.StepSeconds(0.6);
    EXPECT_EQ(prop.position(), finish.position());
    EXPECT_TRUE(prop.gameObject().activeSelf());
}

TEST_F(MoverFixture, TheFinishDecidesWhetherTheObjectEndsShownOrHidden) {
    for (bool deactivate : {true, false}) {
        SCOPED_TRACE(deactivate);
        // Each pass builds its own scene, so nothing from the first pass can affect the second;
        // the fixture's objects are not used here.
        TestSupport::FrameDriver d;
        auto& s = d.scene->CreateObject("State").AddComponent<State>();
        auto& m = d.scene->CreateObject("Mover").AddComponent<ObjectMover>();
        auto& p = d.scene->CreateObject("Prop");
        auto& f = d.scene->CreateObject("Finish").transform();
        m._invokers = {&s};
        ObjectMoverBucket bucket;
        bucket.SetKey(LevelManagerEvents::OnStartStateLoaded);
        bucket.Object = &p.transform();
        bucket.FinishTransfrom = &f;
        bucket.DeactivateOnFinish = deactivate;
        m._serviceLibrary.Content().push_back(bucket);
        d.scene->Boot();
        s.Announce(LevelManagerEvents::OnStartStateLoaded);
        d.Step();
        // In both passes the prop's state before the finish is the opposite of the expected one:
        // shown when it must end hidden, hidden when it must end shown. A mover that did nothing
        // at the finish would fail either way.
        if (!deactivate) p.SetActive(false);  // hidden by something else during the tween
        d.StepSeconds(1.1);
        EXPECT_EQ(p.activeSelf(), !deactivate);
    }
}

TEST_F(MoverFixture, AnUndeterminedStartOrAMissingOneStartsWhereTheObjectIs) {
    auto& entry = Entry();
    // The first entry has a start transform but is told not to use it; the second keeps the flag
    // and has no transform. Both must begin at the object's own position.
    entry.IsStartDetermined = false;
    auto& second = Entry(LevelManagerEvents::OnStartStateLoaded);
    second.StartTransform = nullptr;
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_EQ(prop.position(), (Engine::Vector3{0, 5, 0}));
    driver.StepSeconds(1.1);
    EXPECT_EQ(prop.position(), finish.position());
    // A new place that is neither start nor finish. The first movement is over by now, so nothing
    // else moves the prop, and staying at 7 shows that its current position is the start.
    prop.SetPosition({0, 7, 0});
    state.Announce(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(prop.position(), (Engine::Vector3{0, 7, 0}));
}

TEST_F(MoverFixture, UndeterminedEntriesTakeTheSendersObjectAndThePayloadsFinish) {
    auto& entry = Entry();
    // With this flag off the moved object comes from the payload's Sender, and with
    // IsFinishDetermined off the target comes from its FinishTransform. Offset is added to the
    // target: {3, 3, 3} plus {0, 1, 0} gives {3, 4, 3}.
    entry.IsSelf_Sustained = false;
    entry.IsFinishDetermined = false;
    entry.Offset = {0, 1, 0};
    auto& sender = scene.CreateObject("Sender").AddComponent<State>();
    auto& payloadFinish = scene.CreateObject("PayloadFinish").transform();
    payloadFinish.SetPosition({3, 3, 3});
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded, &sender, &payloadFinish);
    driver.StepSeconds(1.1);
    EXPECT_EQ(sender.transform().position(), (Engine::Vector3{3, 4, 3}));
    EXPECT_EQ(prop.position(), (Engine::Vector3{0, 5, 0}));  // the entry's own object is not moved
}

TEST_F(MoverFixture, WhenTheObjectOrTheFinishCannotBeFoundNothingStarts) {
    auto& noSender = Entry();
    noSender.IsSelf_Sustained = false;
    // Together with the prop being hidden below, this shows that a failed entry does not activate
    // anything.
    noSender.ActivateOnStart = true;
    auto& noFinish = Entry(LevelManagerEvents::OnStartStateLoaded);
    noFinish.IsFinishDetermined = false;
    auto& noObject = Entry(LevelManagerEvents::OnCloseStateLoaded);
    noObject.Object = nullptr;
    scene.Boot();
    prop.gameObject().SetActive(false);
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);               // no Sender
    state.Announce(LevelManagerEvents::OnStartStateLoaded);               // no FinishTransform
    // Sender and finish are both supplied, but this entry relies on its own Object, which is null.
    // The sender must not be moved in its place, as the last check on state's position confirms.
    state.Announce(LevelManagerEvents::OnCloseStateLoaded, &state, &finish);
    state.Announce(LevelManagerEvents::OnWinStateLoaded, &state, &finish);  // no entry
    EXPECT_EQ(prop.position(), (Engine::Vector3{0, 5, 0}));
    EXPECT_FALSE(prop.gameObject().activeSelf());
    driver.StepSeconds(1.1);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
    EXPECT_EQ(state.transform().position(), Engine::Vector3{});
}

TEST_F(MoverFixture, TheFinishIsReadWhenTheDelayEndsAndEachAnnouncementStartsAMovement) {
    auto& entry = Entry();
    entry.Delay = 0.5f;
    scene.Boot();
    // With a delay of 0.5, this movement starts at 0.5 seconds and the one announced at 0.2 starts
    // at 0.7. The counts are therefore 0 at 0.2, 1 at 0.6 and 2 at 0.8.
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.2);
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);  // within the delay of the first
    // Moved after both announcements but before either delay ends. Landing on 20 instead of 10
    // shows that the target is not fixed at the announcement.
    finish.SetPosition({20, 0, 0});
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
    driver.StepSeconds(0.4);
    EXPECT_EQ(scene.tweens().ActiveCount(), 1u);
    driver.StepSeconds(0.2);
    EXPECT_EQ(scene.tweens().ActiveCount(), 2u);
    driver.StepSeconds(1.5);
    EXPECT_EQ(prop.position(), (Engine::Vector3{20, 0, 0}));
}

TEST_F(MoverFixture, TheEntrysEasingReachesTheTweenAndTheDefaultStaysTheRunnersDefault) {
    // Plays one movement from x = 0 to x = 10 in a fresh scene and returns x halfway through,
    // which is ten times the eased progress.
    auto position = [&](Engine::Easing ease) {
        TestSupport::FrameDriver d;
        auto& s = d.scene->CreateObject("State").AddComponent<State>();
        auto& m = d.scene->CreateObject("Mover").AddComponent<ObjectMover>();
        auto& p = d.scene->CreateObject("Prop").transform();
        auto& f = d.scene->CreateObject("Finish").transform();
        f.SetPosition({10, 0, 0});
        m._invokers = {&s};
        ObjectMoverBucket bucket;
        bucket.SetKey(LevelManagerEvents::OnSetupStateLoaded);
        bucket.Object = &p;
        bucket.FinishTransfrom = &f;
        bucket.MovementEase = ease;
        m._serviceLibrary.Content().push_back(bucket);
        d.scene->Boot();
        s.Announce(LevelManagerEvents::OnSetupStateLoaded);
        d.Step(30);  // half the second
        return p.position().x;
    };
    // Halfway, the expected positions are 5 for Linear, 7.5 for OutQuad and 2.5 for InQuad. One
    // frame shifts x by about 10/60, or 0.17, so a tolerance of 0.2 allows for a frame and still
    // tells the curves apart.
    EXPECT_NEAR(position(Engine::Easing::Linear), 5.0f, 0.2f);
    const float byDefault = position(Engine::Easing::Default);
    EXPECT_NEAR(byDefault, 10.0f * Engine::Ease(Engine::Easing::OutQuad, 0.5f), 0.2f);
    EXPECT_NEAR(position(Engine::Easing::InQuad), 10.0f * Engine::Ease(Engine::Easing::InQuad, 0.5f), 0.2f);
}

TEST_F(MoverFixture, AJumpRisesAboveTheLineAndLands) {
    auto& entry = Entry();
    entry.Movement = MovementType::Jump;
    entry.JumpForce = 4;
    entry.MovementEase = Engine::Easing::Linear;
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.5);
    // Start and finish are both at height 0, so any height here comes from the jump.
    EXPECT_GT(prop.position().y, 2.0f);
    driver.StepSeconds(0.6);
    EXPECT_EQ(prop.position(), finish.position());
}

TEST_F(MoverFixture, AMovementDiesWithItsObjectAndNeverStartsOnceTheFinishIsGone) {
    Entry();
    auto& delayed = Entry(LevelManagerEvents::OnStartStateLoaded);
    delayed.Delay = 0.5f;
    // A separate object, so destroying the prop cannot be what stops this second movement.
    delayed.Object = &scene.CreateObject("Other").transform();
    scene.Boot();
    state.Announce(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.3);
    // A tween must be running first, otherwise the zero count after the destruction would prove
    // nothing.
    ASSERT_EQ(scene.tweens().ActiveCount(), 1u);
    scene.Destroy(prop.gameObject());
    driver.Step(2);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);

    state.Announce(LevelManagerEvents::OnStartStateLoaded);
    // The finish goes away during the 0.5 second delay. A movement started regardless would run
    // from 0.5 to 1.5 seconds and still be counted at the 1.0 second check.
    scene.Destroy(finish.gameObject());
    driver.StepSeconds(1.0);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

// The mechanics mover hears a mode's scene mechanics: a broken wall sends its piece (the payload's sender) to
// the place the entry names, and another kind of announcement moves nothing.
TEST(MechanicsObjectMover, ABrokenWallSendsTheAnnouncingPieceToItsFinish) {
    using Assets::Scripts::Helpers::ObjectServices::MechanicsObjectMover;
    using Assets::Scripts::Helpers::ObjectServices::MechanicsObjectMoverBucket;
    // The counterpart of State for mechanics events. The piece carries one too, simply to have a
    // component that can be passed as the sender.
    class Mechanics final : public Engine::Component, public Corvel::EventSystems::Publisher<Enum::MechanicsEvents> {
    public:
        void Announce(Engine::Component* sender) {
            Packer p;
            p.Event = Enum::MechanicsEvents::OnObstacleDestroyed;
            p.Sender = sender;
            RaiseOnTriggered(p);
        }
    };
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    auto& mechanics = scene.CreateObject("Walls").AddComponent<Mechanics>();
    auto& mover = scene.CreateObject("Mover").AddComponent<MechanicsObjectMover>();
    auto& piece = scene.CreateObject("Piece").AddComponent<Mechanics>();
    auto& finish = scene.CreateObject("Finish").transform();
    finish.SetPosition({0, 4, 0});
    mover._invokers = {&mechanics};
    MechanicsObjectMoverBucket bucket;
    bucket.SetKey(Enum::MechanicsEvents::OnObstacleDestroyed);
    // No Object is set on this bucket, so the sender is the only thing that can move, and it
    // starts from where it is.
    bucket.IsSelf_Sustained = false;
    bucket.IsStartDetermined = false;
    bucket.FinishTransfrom = &finish;
    bucket.Duration = 0.5f;
    bucket.DeactivateOnFinish = true;
    mover._serviceLibrary.Content().push_back(bucket);
    scene.Boot();
    mechanics.Announce(&piece);
    // Twice the entry's duration of 0.5, so the movement and the hiding at its end are both over.
    driver.StepSeconds(1.0);
    EXPECT_NEAR(piece.transform().position().y, 4.0f, 1e-4f);
    EXPECT_FALSE(piece.gameObject().activeSelf());
}

}  // namespace
