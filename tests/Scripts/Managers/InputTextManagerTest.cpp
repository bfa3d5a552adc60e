// The typing bridge: one text registered and targeted at a time, the four events a mode hooks, and the reset
// at the end of the frame that discards characters typed past the end of a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Managers/InputTextManager.h"
#include "Wordloom/TypingFixture.h"

namespace {

using Assets::Scripts::Managers::InputTextManager;
using Wordloom::InputSequence;
using Wordloom::InputSequenceManager;

// A mode's side of the bridge: records the four events and, like the modes that type several texts in a
// row, asks for the next text when one is completed.
struct ModeHooks {
    InputTextManager* bridge = nullptr;
    std::vector<std::string> heard;
    bool registerNextOnCompletion = true;
    static constexpr char kTag = 0;

    void Hook(InputTextManager& b) {
        bridge = &b;
        b.InputAcceptedAction.Add(this, &kTag, [this] {
            heard.push_back("Accepted@" + std::to_string(bridge->GetProgress()));
        });
        b.InputRejectedAction.Add(this, &kTag, [this] { heard.push_back("Rejected"); });
        b.InputSequenceCompletedAction.Add(this, &kTag, [this] {
            heard.push_back("Completed");
            if (registerNextOnCompletion) bridge->RegisterNextSequence();
        });
        b.InputEndAction.Add(this, &kTag, [this] { heard.push_back("End"); });
    }
};

class InputTextManagerTest : public WordloomTest::TypingTest {
protected:
    void SetUp() override {
        bridge = &driver.scene->CreateObject("InputTextManager").AddComponent<InputTextManager>();
        texts = {&AddSequence(u"ab"), &AddSequence(u"cd"), &AddSequence(u"ef")};
        driver.scene->Boot();
        mode.Hook(*bridge);
    }

    InputTextManager* bridge = nullptr;
    std::vector<InputSequence*> texts;
    ModeHooks mode;
};

TEST_F(InputTextManagerTest, OnlyTheFirstTextIsRegisteredAndTargetedDirectly) {
    bridge->InitSequence(texts);
    EXPECT_EQ(InputSequenceManager::Sequences(), std::vector<InputSequence*>{texts[0]});
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), std::vector<InputSequence*>{texts[0]});
    EXPECT_FALSE(texts[0]->IsTargeted());  // the manager's direct targeting leaves the flag alone
    EXPECT_EQ(bridge->GetSequenceLength(), 2);
}

TEST_F(InputTextManagerTest, ACharacterOfTheRegistrationFrameIsUndoneAtTheFrameEnd) {
    driver.Step();  // the texts show themselves once when they start
    WordloomTest::EventLog log;
    log.Watch(*texts[0], "first");
    driver.input.QueueText(u"a");
    bridge->InitSequence(texts);
    driver.Step();
    EXPECT_EQ(mode.heard, std::vector<std::string>{"Accepted@1"});
    EXPECT_EQ(texts[0]->Progress(), 0);
    // The accepted character shows itself, then the frame-end reset shows the text once more.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first.TextUpdated", "first.Accepted", "first.TextUpdated"}));
}

// Three texts; one frame types past the end of the first: the rest of that frame goes to the second text,
// whose progress the frame-end reset then takes back to 0.
TEST_F(InputTextManagerTest, AFrameTypingPastTheEndOfATextMovesOnAndIsUndone) {
    bridge->InitSequence(texts);
    driver.Step();
    Type(u"abc");
    EXPECT_EQ(mode.heard, (std::vector<std::string>{"Accepted@1", "Accepted@2", "Completed", "Accepted@1"}));
    EXPECT_EQ(bridge->CurrentSequenceIndex(), 1);
    EXPECT_EQ(InputSequenceManager::Sequences(), std::vector<InputSequence*>{texts[1]});
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), std::vector<InputSequence*>{texts[1]});
    EXPECT_EQ(texts[1]->Progress(), 0);
    EXPECT_EQ(bridge->GetSequenceLength(), 2);
}

TEST_F(InputTextManagerTest, AfterTheLastTextTheEndIsRaisedInsideTheCompletionAndTypingGoesNowhere) {
    bridge->InitSequence(texts);
    driver.Step();
    for (const char16_t* frame : {u"ab", u"cd", u"ef"}) Type(frame);
    ASSERT_FALSE(mode.heard.empty());
    EXPECT_EQ(mode.heard.back(), "End");
    EXPECT_EQ(mode.heard[mode.heard.size() - 2], "Completed");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_EQ(bridge->GetSequenceLength(), 0);  // no current text after the last one
    const auto heardBefore = mode.heard.size();
    Type(u"x");
    EXPECT_EQ(mode.heard.size(), heardBefore);
}

TEST_F(InputTextManagerTest, ARejectedCharacterLeavesTheTextTargetedWhereItWas) {
    bridge->InitSequence(texts);
    driver.Step();
    Type(u"a");
    Type(u"z");
    EXPECT_EQ(mode.heard, (std::vector<std::string>{"Accepted@1", "Rejected"}));
    EXPECT_EQ(texts[0]->Progress(), 1);
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), std::vector<InputSequence*>{texts[0]});
}

TEST_F(InputTextManagerTest, AnEmptyListRegistersNothing) {
    bridge->InitSequence(texts);
    bridge->InitSequence({});
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_EQ(bridge->GetProgress(), 0);
    EXPECT_EQ(bridge->GetSequenceLength(), 0);
    driver.Step();  // the pending frame-end reset finds no current text
}

TEST_F(InputTextManagerTest, ADestroyedBridgeLeavesNoHandlerOnTheStaticEvents) {
    const auto accepted = InputSequenceManager::OnInputAccepted().Count();
    driver.scene->Destroy(bridge->gameObject());
    driver.Step();
    EXPECT_EQ(InputSequenceManager::OnInputAccepted().Count(), accepted - 1);
    EXPECT_EQ(InputSequenceManager::OnSequenceCompleted().Count(), 0u);
    EXPECT_EQ(InputSequenceManager::OnInputRejected().Count(), 0u);
}

}  // namespace
