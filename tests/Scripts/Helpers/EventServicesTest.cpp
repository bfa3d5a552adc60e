// The event-driven object and text services: objects switched on and off with delayed switch-offs, announced
// texts written into labels, coin counters filled from the coin channel and the coin sound of a change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Controllers/FakePublishers.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Label.h"
#include "FrameDriver.h"
#include "Scripts/Data/Purses.h"
#include "Scripts/Helpers/ObjectServices/ObjectActivator.h"
#include "Scripts/Helpers/ObjectServices/TransactionHandler.h"
#include "Scripts/Helpers/TextServices/MessageRenovator.h"
#include "Scripts/Helpers/TextServices/TextRenovatorDI.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/SoundModel.h"

namespace {

namespace Enum = Assets::Scripts::Enum;
namespace Data = Assets::Scripts::Data;
using namespace Assets::Scripts::Helpers::ObjectServices;
using namespace Assets::Scripts::Helpers::TextServices;
using Enum::GameManagerEvents;
using Enum::InteractionEvents;
using Enum::LevelManagerEvents;

// --- ObjectActivator ---------------------------------------------------------------------------------------

struct Activation : ::testing::Test {
    // Members are initialised in the order they are declared: the driver has to come first,
    // because scene refers into it and the objects below are created in that scene.
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    DisplayTest::FakePublisher<LevelManagerEvents>& state =
        scene.CreateObject("State").AddComponent<DisplayTest::FakePublisher<LevelManagerEvents>>();
    ObjectActivator& activator = scene.CreateObject("Activator").AddComponent<ObjectActivator>();
    Engine::GameObject& a = scene.CreateObject("A");
    Engine::GameObject& b = scene.CreateObject("B");
    Engine::GameObject& c = scene.CreateObject("C");

    Activation() {
        activator._invokers = {&state};
        // a and b start switched off so that a switch-on can be seen; c stays as created and
        // serves for the opposite case.
        a.SetActive(false);
        b.SetActive(false);
    }
    // Adds one entry to the activator's library; the tests do this before scene.Boot(). The values
    // of a pair are the object, the state to set at once, whether a switch-off follows, and the
    // delay of that switch-off in seconds.
    void Entry(LevelManagerEvents event, std::vector<ObjectActivationPair> pairs) {
        ObjectActivatorBucket entry;
        entry.SetKey(event);
        entry.Pairs = std::move(pairs);
        activator._serviceLibrary.Content().push_back(entry);
    }
};

TEST_F(Activation, EachPairIsSetAndEachDelayedSwitchOffFiresAfterItsOwnDelay) {
    Entry(LevelManagerEvents::OnSetupStateLoaded,
          {{&a, true, true, 0.5f}, {&b, true, true, 1.5f}, {&c, false, false, 0}});
    scene.Boot();
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(c.activeSelf());
    // After 0.6 s the delay of a (0.5 s) is over but that of b (1.5 s) is not. The next second
    // brings the time to 1.6 s and takes b past its own delay.
    driver.StepSeconds(0.6);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    driver.StepSeconds(1.0);
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(Activation, ANewAnnouncementWithAnEntryCancelsTheWaitingSwitchOffsOneWithoutAnEntryLeavesThem) {
    Entry(LevelManagerEvents::OnSetupStateLoaded, {{&a, true, true, 1.0f}});
    Entry(LevelManagerEvents::OnStartStateLoaded, {{&b, true, false, 0}});
    scene.Boot();
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.5);
    // Raised halfway through the one-second delay of a. The total then reaches 1.1 s, so the
    // switch-off has come due and must not have been dropped.
    state.Raise(LevelManagerEvents::OnCloseStateLoaded);  // no entry
    driver.StepSeconds(0.6);
    EXPECT_FALSE(a.activeSelf());  // its switch-off still fired

    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    driver.StepSeconds(0.5);
    // This event does have an entry, and that is what cancels the waiting switch-off, even though
    // the entry is about b and not a. At 2.5 s in total, a would long have been off.
    state.Raise(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_TRUE(b.activeSelf());
    driver.StepSeconds(2);
    EXPECT_TRUE(a.activeSelf());  // cancelled
}

TEST_F(Activation, AnObjectDestroyedBeforeItsSwitchOffIsLeftAlone) {
    // The second pair has no object at all, so the announcement itself must cope with an empty
    // reference, besides the object that is destroyed later.
    Entry(LevelManagerEvents::OnSetupStateLoaded, {{&a, true, true, 0.5f}, {{}, true, true, 0.5f}});
    scene.Boot();
    state.Raise(LevelManagerEvents::OnSetupStateLoaded);
    // Destroyed while its switch-off is still waiting. The main check is that the step past 0.5 s
    // runs through without touching the dead object.
    scene.Destroy(a);
    driver.StepSeconds(1);
    EXPECT_TRUE(activator.IsLive());
}

// --- MessageRenovator -------------------------------------------------------------------------------------

struct Messages : ::testing::Test {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    DisplayTest::FakePublisher<GameManagerEvents>& game =
        scene.CreateObject("Game").AddComponent<DisplayTest::FakePublisher<GameManagerEvents>>();
    MessageRenovator& renovator = scene.CreateObject("Renovator").AddComponent<MessageRenovator>();
    std::vector<Engine::Label*> labels;

    // Makes one label for each index and puts them all in a single entry; the index says which
    // message of the announcement the label shows. It also boots the scene, so a test calls it
    // once, before it announces anything.
    void Writers(std::vector<int> indices) {
        MessageRenovatorBucket entry;
        entry.SetKey(GameManagerEvents::OnLevelLoaded);
        for (int index : indices) {
            auto& label = scene.CreateObject("Label").AddComponent<Engine::Label>();
            // A known text tells a label that was passed over from one that was written.
            label.SetText("old");
            labels.push_back(&label);
            entry.Whriters.push_back({&label, index});
        }
        // The entry goes into the library only once all its writers are in it.
        renovator._serviceLibrary.Content().push_back(entry);
        renovator._invokers = {&game};
        scene.Boot();
    }
    void Announce(GameManagerEvents event, std::vector<std::string> messages) {
        DisplayTest::FakePublisher<GameManagerEvents>::Packer p;
        p.Event = event;
        p.Messages = std::move(messages);
        game.Raise(p);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (Engine::Label* l : labels) texts.push_back(l->text());
        return texts;
    }
};

TEST_F(Messages, WritersTakeTheirMessageUntilTheFirstIndexPastTheMessages) {
    // With two messages, indices 0 and 1 are written. Index 2 lies past the end and stops the
    // walk, so the last label keeps its old text although its own index 0 would be valid.
    Writers({0, 1, 2, 0});
    Announce(GameManagerEvents::OnLevelLoaded, {"Round 2", "Players left: 40"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Round 2", "Players left: 40", "old", "old"}));
}

TEST_F(Messages, NoMessagesOrNoEntryChangeNothingAndANegativeIndexIsPassedOver) {
    Writers({1, -1, 0});
    Announce(GameManagerEvents::OnLevelLoaded, {});
    Announce(GameManagerEvents::OnLevelComplete, {"a", "b"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"old", "old", "old"}));
    // Index 1 takes "b", -1 is skipped and 0 still takes "a": unlike an index past the end, a
    // negative one does not stop the walk.
    Announce(GameManagerEvents::OnLevelLoaded, {"a", "b"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "old", "a"}));
}

// --- Coin channel: the text service and the coin sound ------------------------------------------------------

struct CoinChannel : ::testing::Test {
    Engine::AudioClipLibrary clips;
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    Data::CurrencyTransaction coins;
    // The event given here is the one raised when this purse changes. It must match the key of the
    // entry made in Labels(), or no label would follow the balance.
    Data::PlayerCurrencyPurseBucket purse{Enum::CurrencyType::Coins, InteractionEvents::OnCoinResourceUpdated};
    TestSupport::FrameDriver driver;  // after the channel and the mixer: the scene goes first
    Engine::Scene& scene = *driver.scene;
    TextRenovatorDI& texts = scene.CreateObject("Texts").AddComponent<TextRenovatorDI>();
    std::vector<Engine::Label*> labels;

    CoinChannel() {
        mixer.SetOutput(&output);
        // The text service listens to the real transaction object here, not to a fake publisher,
        // so the tests cover the messages the channel itself builds.
        texts._invokers = {&coins};
    }
    // The body runs before any member is destroyed, so the mixer has already let go of the output
    // when the scene and its sources are taken down.
    ~CoinChannel() override { mixer.SetOutput(nullptr); }
    // Puts all labels in one entry and, unlike Writers() above, leaves booting to the test. The
    // labels get no text, so an untouched one reads as an empty string.
    void Labels(int count) {
        TextRenovatorBucketDI entry;
        entry.SetKey(InteractionEvents::OnCoinResourceUpdated);
        for (int i = 0; i < count; ++i) {
            auto& label = scene.CreateObject("Label").AddComponent<Engine::Label>();
            labels.push_back(&label);
            entry.LabelTexts.emplace_back(&label);
        }
        texts._serviceLibrary.Content().push_back(entry);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (Engine::Label* l : labels) out.push_back(l->text());
        return out;
    }
    // Sends a packet straight into the channel, past any purse, so a test can combine event,
    // message and message list freely without a balance behind them.
    void Raise(InteractionEvents event, std::string message, std::vector<std::string> messages = {}) {
        Data::CurrencyTransaction::Packer p;
        p.Event = event;
        p.Message = std::move(message);
        p.Messages = std::move(messages);
        coins.Invoke(p);
    }
};

TEST_F(CoinChannel, EveryLabelShowsTheNewBalanceOfEachChange) {
    Labels(2);
    scene.Boot();
    // Sets the balance without a transaction; the zero change that follows is what brings the 40
    // to the labels.
    purse.SetValuation(40);
    ASSERT_TRUE(coins.IsCompleted(purse, 0));  // the boot's re-announcement
    EXPECT_EQ(Texts(), (std::vector<std::string>{"40", "40"}));
    // 40 - 15 leaves 25, and the labels show that new balance, not the change. Taking 100 from it
    // would give -75, so the last transaction is turned down and the labels stay at 25.
    ASSERT_TRUE(coins.IsCompleted(purse, -15));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"25", "25"}));
    EXPECT_FALSE(coins.IsCompleted(purse, -100));  // refused: nothing raised
    EXPECT_EQ(Texts(), (std::vector<std::string>{"25", "25"}));
}

TEST_F(CoinChannel, MessagesGoByPositionUntilTheFirstLabelPastThemAndOtherEventsChangeNothing) {
    Labels(3);
    scene.Boot();
    // When the list has entries, the single message is not used. The third label has no message at
    // its position and stays empty.
    Raise(InteractionEvents::OnCoinResourceUpdated, "ignored", {"1", "2"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "2", ""}));
    Raise(InteractionEvents::OnBearResourceUpdated, "9");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "2", ""}));
}

TEST_F(CoinChannel, ADisabledServiceHearsNothing) {
    Labels(1);
    scene.Boot();
    // Disabling must take the service off the channel altogether, which the count of zero
    // listeners confirms, and not merely make it ignore what it hears.
    texts.SetEnabled(false);
    Raise(InteractionEvents::OnCoinResourceUpdated, "7");
    EXPECT_EQ(Texts(), (std::vector<std::string>{""}));
    EXPECT_EQ(coins.OnTriggeredCount(), 0u);
}

TEST_F(CoinChannel, AChangeOfTheBalancePlaysTheCoinSoundAChangeOfZeroDoesNot) {
    auto& audio = scene.CreateObject("Audio").AddComponent<Assets::Scripts::Managers::AudioManager>();
    auto& go = scene.CreateObject("CoinsSound");
    auto& source = go.AddComponent<Engine::AudioSource>();
    // The sound takes a long way: the coin channel calls the handler, which asks the audio manager
    // for Coins; the model with that enum owns the source, and the source plays its clip through
    // the mixer into the recording output. If one link is missing, the list of played clips stays
    // empty.
    source.mixer = &mixer;
    source.clip = clips.Get("coins");
    auto& model = go.AddComponent<SoundModel>();
    model._audioSource = &source;
    model._soundEnum = Enum::SoundEnum::Coins;
    audio._soundModels = {&model};
    auto& handler = scene.CreateObject("Handler").AddComponent<TransactionHandler>();
    handler._invokers = {&coins};
    handler._audioManager = &audio;
    scene.Boot();
    // A change of zero succeeds and is announced, as the label test above relies on, but it must
    // stay silent.
    ASSERT_TRUE(coins.IsCompleted(purse, 0));
    EXPECT_TRUE(output.PlayedClips().empty());
    // The gain comes first so that the loss of 10 is covered by the balance and not refused. Both
    // directions play the same clip.
    ASSERT_TRUE(coins.IsCompleted(purse, 30));
    ASSERT_TRUE(coins.IsCompleted(purse, -10));
    EXPECT_EQ(output.PlayedClips(), (std::vector<std::string>{"coins", "coins"}));
}

}  // namespace
