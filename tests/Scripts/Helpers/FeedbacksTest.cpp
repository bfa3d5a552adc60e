// The feedback services: scale punches and shakes on announcements, toggles that shake when flipped, the idle
// wobble of a group, animator triggers, the flying decoration and the haptics of typing input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Controllers/FakePublishers.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Platform/Haptics.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Helpers/Feedbacks/DecorationMover.h"
#include "Scripts/Helpers/Feedbacks/FeedbackService.h"
#include "Scripts/Helpers/Feedbacks/InputVibrations.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/VibrationManager.h"
#include "Scripts/SoundModel.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
using namespace Assets::Scripts::Helpers::Feedbacks;
using Assets::Scripts::Managers::VibrationManager;
using Enum::LevelManagerEvents;
using State = DisplayTest::FakePublisher<LevelManagerEvents>;

// Looks at scale only and takes (1, 1, 1) as the rest state. The small tolerance absorbs rounding
// left over when a tween ends.
bool AtRest(const Engine::Transform& t) {
    const Engine::Vector3 s = t.localScale();
    return std::abs(s.x - 1) < 1e-4f && std::abs(s.y - 1) < 1e-4f && std::abs(s.z - 1) < 1e-4f;
}
bool Unturned(const Engine::Transform& t) {
    const Engine::Vector3 e = t.localEulerAngles();
    // A tiny negative turn can read back as an angle just under 360, so both ends of the circle
    // count as zero: 359.995 is 0.005 away from 360 and passes.
    auto near0 = [](float a) { return std::abs(a) < 1e-2f || std::abs(a - 360) < 1e-2f; };
    return near0(e.x) && near0(e.y) && near0(e.z);
}

struct Feedback : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    State& state = scene.CreateObject("State").AddComponent<State>();
    Engine::Transform& target = scene.CreateObject("Target").transform();
};

// --- FeedbackService ----------------------------------------------------------------------------------------

TEST_F(Feedback, AnEventWithoutAnEntryStartsNothing) {
    auto& service = scene.CreateObject("Service").AddComponent<FeedbackService>();
    service._invokers = {&state};
    FeedbackBucket entry;
    entry.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    entry.FeedbackObject = &target;
    service._serviceLibrary.Content() = {entry};
    scene.Boot();
    state.Raise(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

TEST_F(Feedback, APunchDuringTheLastOneJumpsItToItsEndThenStartsAgainAndAShakeIsKept) {
    auto& service = scene.CreateObject("Service").AddComponent<FeedbackService>();
    service._invokers = {&state};
    FeedbackBucket punch;
    punch.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    punch.FeedbackObject = &target;
    punch.Duration = 1;
    punch.Punch = {0.5f, 0.5f, 0.5f};
    // Copied after the punch is filled in, so the shake has the same target, strength and
    // one-second duration and differs only in its key and type.
    FeedbackBucket shake = punch;
    shake.SetKey(LevelManagerEvents::OnStartStateLoaded);
    shake.Type = FeedbackType::DoShakeScale;
    service._serviceLibrary.Content() = {punch, shake};
    scene.Boot();

    int completed = 0;
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.1);
    // Makes sure the punch is really under way; otherwise the check for rest further down would
    // prove nothing.
    ASSERT_FALSE(AtRest(target));
    // Something else's tween on the object: killed with completion too.
    scene.tweens().ScaleTo(target, Engine::Vector3::One(), 5, {.onComplete = [&] { ++completed; }});
    driver.Step();
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    // Checked before the next frame: the old punch has been completed and the new one has not
    // moved the object yet. Had the old one merely been stopped, the object would still be off its
    // rest scale.
    EXPECT_TRUE(AtRest(target));  // the running punch ended where it began
    EXPECT_EQ(completed, 1);
    // The old punch and the foreign tween are both gone, and only the new punch is left.
    EXPECT_EQ(scene.tweens().ActiveCount(), 1u);
    driver.StepSeconds(0.1);
    EXPECT_FALSE(AtRest(target));

    state.Raise(LevelManagerEvents::OnStartStateLoaded);
    // The handle is static, so it belongs to the class and not to this one service. It is active
    // while the shake runs and must read as inactive after 1.1 s, when the one-second shake has
    // ended.
    EXPECT_TRUE(FeedbackService::_tween.IsActive());
    driver.StepSeconds(1.1);
    EXPECT_TRUE(AtRest(target));
    EXPECT_FALSE(FeedbackService::_tween.IsActive());
}

// --- FeedbackSelectableServiceToggle -------------------------------------------------------------------------

struct ToggleFeedback : Feedback {
    Engine::Toggle& toggle = scene.CreateObject("Toggle").AddComponent<Engine::Toggle>();
    FeedbackSelectableServiceToggle& service = scene.CreateObject("Service").AddComponent<FeedbackSelectableServiceToggle>();
    ToggleFeedback() {
        service._invokers = {&state};
        service._invokingEvents = {LevelManagerEvents::OnStateCreated};
        // The empty second slot makes every test of this fixture check that the service passes
        // over a missing toggle.
        service._container = {&toggle, nullptr};
        service._properties.Duration = 0.5f;
        service._properties.Strenght = 0.3f;
        // Together with the duration this makes a shake last until 0.7 s after the flip, which
        // sets how long Shook() has to watch.
        service._properties.Delay = 0.2f;
        scene.Boot();
    }
    // Whether the toggle shakes within the flip's delay and duration.
    bool Shook() {
        bool moved = false;
        // Fifty frames at 60 a second are about 0.83 s, more than the 0.7 s of delay and shake.
        // The loop never leaves early, so the shake is over when the method returns and the next
        // check starts from rest.
        for (int i = 0; i < 50; ++i) {
            driver.Step();
            moved = moved || !AtRest(toggle.transform());
        }
        return moved;
    }
};

TEST_F(ToggleFeedback, AFlipShakesTheToggleAfterTheDelayOnlyOnceTheInvokingEventAddedItsListener) {
    // The listener is added by the event and not by Boot, so this flip goes unheard.
    toggle.SetIsOn(true);
    EXPECT_FALSE(Shook());
    state.Raise(LevelManagerEvents::OnStateCreated);
    toggle.SetIsOn(false);
    // 0.15 s is inside the delay of 0.2 s. The rest of the delay and the whole shake fall within
    // the frames Shook() then steps through.
    driver.StepSeconds(0.15);
    EXPECT_TRUE(AtRest(toggle.transform()));  // still waiting
    EXPECT_TRUE(Shook());
    EXPECT_TRUE(AtRest(toggle.transform()));
}

TEST_F(ToggleFeedback, WithOnlyIsOnTurningOffGivesNoShake) {
    service._properties.OnlyIsOn = true;
    state.Raise(LevelManagerEvents::OnStateCreated);
    // The flip to on has to shake first; only then does the stillness after the flip to off show
    // the effect of OnlyIsOn and not a missing listener.
    toggle.SetIsOn(true);
    EXPECT_TRUE(Shook());
    toggle.SetIsOn(false);
    EXPECT_FALSE(Shook());
}

TEST_F(ToggleFeedback, ExtraListenersFromRepeatedInvokingEventsShowAsOneShake) {
    // Each announcement adds another listener and none is removed, so one flip calls the service
    // three times.
    for (int i = 0; i < 3; ++i) state.Raise(LevelManagerEvents::OnStateCreated);
    EXPECT_EQ(toggle.onValueChanged.ListenerCount(), 3u);
    toggle.SetIsOn(true);
    // 0.25 s is just past the delay of 0.2 s, when all three calls have come due; a single tween
    // may be left of them.
    driver.StepSeconds(0.25);
    EXPECT_EQ(scene.tweens().ActiveCount(), 1u);
}

// --- GroupableFeedbackService --------------------------------------------------------------------------------

struct Wobble : Feedback {
    Engine::Transform& group = scene.CreateObject("Group").transform();
    std::vector<Engine::Transform*> children;
    GroupableFeedbackService& service = scene.CreateObject("Service").AddComponent<GroupableFeedbackService>();
    Wobble() {
        // The children are put under the group before Boot, so they are in place when the service
        // first gets its container.
        for (int i = 0; i < 3; ++i) children.push_back(&scene.CreateObject("Child", &group).transform());
        service._invokers = {&state};
        service._container = &group;
        service._invokingEvents = {LevelManagerEvents::OnSetupStateLoaded};
        service._closingEvents = {LevelManagerEvents::OnCloseStateLoaded};
        scene.Boot();
    }
    // Counts the children that are turned at this moment. Each one counts as 0 or 1, so the result
    // runs from 0 to 3.
    int Turned() {
        int n = 0;
        for (auto* c : children) n += !Unturned(*c);
        return n;
    }
};

TEST_F(Wobble, EveryChildWaitsOneOrTwoSecondsThenShakesAndStartsOverUntilClosed) {
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    // The shortest wait is one second, so nothing may have turned after 0.9 s.
    driver.StepSeconds(0.9);
    EXPECT_EQ(Turned(), 0);
    // Remembers each child that was ever seen turned. The waits differ, so at no single frame can
    // all of them be expected to shake.
    std::vector<bool> shook(children.size(), false);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        driver.Step();
        for (std::size_t i = 0; i < children.size(); ++i) shook[i] = shook[i] || !Unturned(*children[i]);
    }
    EXPECT_EQ(shook, std::vector<bool>(children.size(), true));
    state.Raise(LevelManagerEvents::OnCloseStateLoaded);
    // Read straight after the closing event with no frame in between, so the shakes must be ended
    // at rest by the event itself.
    EXPECT_EQ(Turned(), 0);  // the running shakes ended at rest
    // Four seconds are twice the longest wait, so a wait that outlived the closing would show up
    // as a turned child.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        driver.Step();
        ASSERT_EQ(Turned(), 0);
    }
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

TEST_F(Wobble, ClosingAndInvokingInOneAnnouncementRestartTheWobbleOncePerChild) {
    // Puts the same event in both lists, so one announcement has to end the running wobble and
    // start a new one.
    service._closingEvents = {LevelManagerEvents::OnCloseStateLoaded, LevelManagerEvents::OnSetupStateLoaded};
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(5);
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    // The closing half has already acted: the shakes that were running are back at rest before the
    // next frame.
    EXPECT_EQ(Turned(), 0);
    // After the restart no child shakes before a whole second, and never more than one shake per child.
    driver.StepSeconds(0.9);
    EXPECT_EQ(Turned(), 0);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        driver.Step();
        // An old loop still running beside the new one could put two shakes on one child and push
        // the count above three.
        ASSERT_LE(scene.tweens().ActiveCount(), children.size());
    }
}

TEST_F(Wobble, ADisabledServiceStopsWaitingAndADestroyedOneLeavesTheLastShakeToEnd) {
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(2.2);  // every child is shaking or has shaken
    // Destroys the service while children may be in the middle of a shake. In the five seconds
    // that follow, those shakes can finish, and any wait that was still alive, two seconds at
    // most, would have started another.
    scene.Destroy(service.gameObject());
    for (int frame = 0; frame < 60 * 5; ++frame) driver.Step();
    EXPECT_EQ(Turned(), 0);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

// --- FeedbackAnimatorService ---------------------------------------------------------------------------------

TEST_F(Feedback, TheEntrysTriggersAreSetInListOrder) {
    auto& animator = scene.CreateObject("Animated").AddComponent<Engine::Animator>();
    auto& service = scene.CreateObject("Service").AddComponent<FeedbackAnimatorService>();
    service._invokers = {&state};
    service._animator = &animator;
    FeedbackAnimationBucket entry;
    entry.SetKey(LevelManagerEvents::OnWinStateLoaded);
    entry.FeedbackNames = {"Jump", "Cheer"};
    service._serviceLibrary.Content() = {entry};
    scene.Boot();
    // Drops whatever was recorded during Boot, so the list below holds only what the two
    // announcements caused.
    animator.ClearCalls();
    // Has no entry and must add no call; the expected list therefore starts with the first trigger
    // of the win entry.
    state.Raise(LevelManagerEvents::OnFailStateLoaded);
    state.Raise(LevelManagerEvents::OnWinStateLoaded);
    EXPECT_EQ(animator.calls(), (std::vector<std::string>{"SetTrigger:Jump", "SetTrigger:Cheer"}));
}

// --- DecorationMover ---------------------------------------------------------------------------------------

TEST(DecorationMover, FliesFromTheSenderToTheFinishInOneSecondThenGoes) {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    auto& requests = scene.CreateObject("Requests").AddComponent<DisplayTest::FakePublisher<Enum::FeedbackEvents>>();
    auto& decoration = scene.CreateObject("Coin");
    // Starts switched off, so that being active shows that a flight has begun.
    decoration.SetActive(false);
    // Any component would do as a sender; this one raises nothing and only lends its position as
    // the start of the flight.
    auto& chest = scene.CreateObject("Chest").AddComponent<State>();
    chest.transform().SetPosition({-4, 2, 0});
    auto& finish = scene.CreateObject("Counter").transform();
    finish.SetPosition({6, 5, 0});
    auto& mover = scene.CreateObject("Mover").AddComponent<DecorationMover>();
    mover._invokers = {&requests};
    mover._decoration = &decoration.transform();
    mover._finishTransform = &finish;
    mover._invokingEvents = {Enum::FeedbackEvents::OnFeedbackRequired};
    scene.Boot();

    // Built by hand because the sender travels in the packet: the first request goes out without
    // one, and the same packet is raised again once it is filled in.
    DisplayTest::FakePublisher<Enum::FeedbackEvents>::Packer request;
    request.Event = Enum::FeedbackEvents::OnFeedbackRequired;
    requests.Raise(request);  // no sender: nothing to fly from
    EXPECT_FALSE(decoration.activeSelf());

    request.Sender = &chest;
    requests.Raise(request);
    EXPECT_TRUE(decoration.activeSelf());
    // No frame has passed yet, so the decoration must be moved to the sender at once and not by
    // the tween's first step.
    EXPECT_EQ(decoration.transform().position(), chest.transform().position());
    driver.StepSeconds(0.5);
    EXPECT_TRUE(decoration.activeSelf());
    // Only asks that the flight has left its start at x = -4, which leaves the easing of the path
    // open.
    EXPECT_GT(decoration.transform().position().x, -4.0f);
    // Brings the time to 1.05 s, just past the one-second flight. The decoration is then switched
    // off but stays where it landed.
    driver.StepSeconds(0.55);
    EXPECT_FALSE(decoration.activeSelf());
    EXPECT_EQ(decoration.transform().position(), finish.position());
}

// --- InputVibrations ----------------------------------------------------------------------------------------

struct InputHaptics : ::testing::Test {
    // The clips, output, mixer and haptics are declared before the driver, so they are destroyed
    // after it and its scene cannot outlive anything it uses.
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    Engine::FakeHaptics haptics;
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    using Mode = DisplayTest::FakePublisher<Enum::InputEvent, Assets::Scripts::Data::InputData>;
    Mode& mode = scene.CreateObject("Mode").AddComponent<Mode>();
    InputVibrations& vibrations = scene.CreateObject("Vibrations").AddComponent<InputVibrations>();

    InputHaptics() {
        mixer.SetOutput(&output);
        // The vibration manager is used through static calls, so its state carries over between
        // tests. It is reset before the fake device is put in.
        VibrationManager::Reset();
        VibrationManager::SetHaptics(&haptics);
        auto& audio = scene.CreateObject("Audio").AddComponent<Assets::Scripts::Managers::AudioManager>();
        auto& go = scene.CreateObject("Wrong");
        auto& source = go.AddComponent<Engine::AudioSource>();
        source.mixer = &mixer;
        source.clip = clips.Get("wrong");
        auto& model = go.AddComponent<SoundModel>();
        model._audioSource = &source;
        // Mistake sounds have a list of their own in the audio manager, separate from the models
        // found by sound enum.
        audio._wrongInputSoundModels = {&model};
        vibrations._audioManager = &audio;
        vibrations._invokers = {&mode};
        InputVibrationBucket rejected;
        rejected.SetKey(Enum::InputEvent::OnInputRejected);
        rejected.HapticType = Engine::HapticType::Failure;
        // Set for the rejected input only; the entry for a completed sequence leaves it alone and
        // so vibrates without a sound.
        rejected.PlayWrondSound = true;
        InputVibrationBucket completed;
        completed.SetKey(Enum::InputEvent::OnSequenceCompleted);
        completed.HapticType = Engine::HapticType::Success;
        vibrations._serviceLibrary.Content() = {rejected, completed};
        scene.Boot();
    }
    // Resets the manager while the fake device still exists, because the static state lives on
    // after this fixture is gone.
    ~InputHaptics() override {
        VibrationManager::Reset();
        mixer.SetOutput(nullptr);
    }
};

TEST_F(InputHaptics, EachEventPlaysItsPatternAndAMistakeAlsoItsSound) {
    mode.Raise(Enum::InputEvent::OnInputAccepted);  // no entry
    mode.Raise(Enum::InputEvent::OnInputRejected);
    mode.Raise(Enum::InputEvent::OnSequenceCompleted);
    // Of the three events only two have an entry, hence two patterns in the order raised, and one
    // sound from the mistake.
    EXPECT_EQ(haptics.Played(), (std::vector<Engine::HapticType>{Engine::HapticType::Failure, Engine::HapticType::Success}));
    EXPECT_EQ(output.PlayedClips(), std::vector<std::string>{"wrong"});
}

TEST_F(InputHaptics, WithVibrationSwitchedOffAMistakePlaysOnlyItsSound) {
    VibrationManager::EnableVibro(false);
    mode.Raise(Enum::InputEvent::OnInputRejected);
    // Checks the requests and not just the patterns played: with vibration off, the device must
    // not even be asked. The sound does not depend on this setting.
    EXPECT_TRUE(haptics.Requested().empty());
    EXPECT_EQ(output.PlayedClips(), std::vector<std::string>{"wrong"});
}

TEST_F(InputHaptics, AFailingDeviceStillLetsTheSoundPlay) {
    haptics.mode = Engine::FakeHaptics::Mode::Throw;
    mode.Raise(Enum::InputEvent::OnInputRejected);
    // One request shows that the device was really called and failed. The exception must not get
    // out through Raise, where it would end the test, nor keep the sound from playing.
    EXPECT_EQ(haptics.Requested().size(), 1u);
    EXPECT_EQ(output.PlayedClips(), std::vector<std::string>{"wrong"});
}

}  // namespace
