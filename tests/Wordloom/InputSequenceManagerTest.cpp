/*
 * Pins down how typed characters travel through the static manager. A character goes to the
 * targeted sequence if there is one; otherwise the first registered sequence that accepts it
 * becomes the target. Registered and targeted sequences are two separate lists, so a sequence can
 * be in one without the other. A completed sequence leaves both only after the completion handlers
 * have run, and these may change the lists or the text in the middle of a frame's characters.
 */
#include "TypingFixture.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Util/InputSequenceStatistics.h"

namespace {

using Wordloom::InputSequence;
using Wordloom::InputSequenceManager;
using WordloomTest::EventLog;
using Lines = std::vector<std::string>;

class SequenceManagerTest : public WordloomTest::TypingTest {
protected:
    // Manager events are logged from the start of a test, sequence events only once Watch is
    // called. Tests therefore often type first and watch later, to keep the earlier events out of
    // the comparison.
    void SetUp() override { log.WatchManager(); }
    // A registered sequence whose events go to the log from now on, under `name`.
    InputSequence& AddWatched(std::u16string text, std::string name) {
        auto& s = AddRegistered(std::move(text));
        log.Watch(s, std::move(name));
        return s;
    }
    // Sequence and manager handlers append to the same list, so the order of its lines is the
    // order in which the events were raised across both.
    EventLog log;
};

TEST_F(SequenceManagerTest, WithoutRegisteredSequencesTypingRaisesNothing) {
    auto& s = AddSequence(u"abc");  // present and active, but never registered
    log.Watch(s, "s");
    Type(u"abc");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(s.Progress(), 0);
}

TEST_F(SequenceManagerTest, CharacterThatNoSequenceAcceptsIsRejectedOnce) {
    AddWatched(u"abc", "a");
    AddWatched(u"bcd", "b");
    Type(u"z");
    // With no target chosen the sequences are only asked whether they would accept the character,
    // so neither of the two reports a rejection of its own.
    EXPECT_EQ(log.lines, (Lines{"manager.Rejected"}));
    EXPECT_EQ(InputSequenceManager::LatestProcessedInput(), u"z");
    EXPECT_TRUE(InputSequenceManager::TargetedSequences().empty());
}

TEST_F(SequenceManagerTest, EarlierRegisteredSequenceWinsTheTarget) {
    auto& first = AddWatched(u"apple", "first");
    auto& second = AddWatched(u"apricot", "second");
    // Both texts accept "A", since case does not count by default, and the order of registration
    // decides. The winner is targeted before it receives the character, hence Targeted as the
    // first line.
    Type(u"A");
    EXPECT_EQ(log.lines, (Lines{"first.Targeted", "first.TextUpdated", "first.Accepted", "manager.Accepted"}));
    EXPECT_TRUE(first.IsTargeted());
    EXPECT_EQ(first.Progress(), 1);
    EXPECT_EQ(second.Progress(), 0);
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), (std::vector<InputSequence*>{&first}));
}

TEST_F(SequenceManagerTest, RejectionKeepsTheTarget) {
    auto& a = AddRegistered(u"ab");
    AddRegistered(u"x");
    Type(u"a");
    // Clearing here and watching only now leaves out the events of the first key, which targeted
    // the sequence.
    log.lines.clear();
    log.Watch(a, "a");
    Type(u"x");  // "x" would start the other sequence, but the target must be typed
    EXPECT_EQ(log.lines, (Lines{"a.Rejected", "manager.Rejected"}));
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), (std::vector<InputSequence*>{&a}));
}

TEST_F(SequenceManagerTest, CompletionEventOrderThenUnregistration) {
    auto& s = AddRegistered(u"go");
    Type(u"g");
    log.lines.clear();
    log.Watch(s, "s");
    // Added after the log's own handlers, so its line comes after "manager.Completed". It reads
    // the lists from inside the event, before the manager removes the sequence.
    InputSequenceManager::OnSequenceCompleted().Add(this, nullptr, [&] {
        // Still registered and targeted while the completion handlers run.
        log.lines.push_back("registered=" + std::to_string(InputSequenceManager::SequenceCount()) +
                            " targeted=" + std::to_string(InputSequenceManager::TargetedSequences().size()));
    });
    Type(u"o");
    EXPECT_EQ(log.lines, (Lines{"s.TextUpdated", "s.Accepted", "s.Completed", "manager.Accepted",
                                "manager.Completed", "registered=1 targeted=1"}));
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_TRUE(InputSequenceManager::TargetedSequences().empty());
    EXPECT_TRUE(s.IsTargeted());  // no untargeting on completion
}

TEST_F(SequenceManagerTest, AfterCompletionTheNextCharacterIsOfferedToTheRegisteredSequences) {
    AddRegistered(u"a");
    auto& b = AddRegistered(u"b");
    // Both characters arrive together. "a" completes the first sequence, which leaves the lists
    // before "b" is handled, so "b" finds no target and picks the second sequence.
    Type(u"ab");
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
}

TEST_F(SequenceManagerTest, CompletionHandlerThatAssignsATextKeepsTheSequenceTypeable) {
    auto& s = AddRegistered(u"ab");
    s.OnCompletedAction.Add(this, nullptr, [](InputSequence& seq) { seq.TextToInput(u"cd"); });
    // "b" completes the text, and the handler assigns "cd" with progress 0. When the manager then
    // looks, the sequence is no longer complete, so it stays registered and targeted, and "c"
    // brings it to progress 1.
    Type(u"abc");
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), (std::vector<InputSequence*>{&s}));
    EXPECT_EQ(s.TextToInput(), u"cd");
    EXPECT_EQ(s.Progress(), 1);
}

// The game's typing bridge: on completion it unregisters the finished text and registers and targets the
// next, which then receives the rest of the frame's characters.
TEST_F(SequenceManagerTest, NextTextRegisteredInTheCompletionHandlerGetsTheRestOfTheFrame) {
    auto& first = AddRegistered(u"ab");
    auto& second = AddSequence(u"zc");
    auto& other = AddRegistered(u"cz");  // would win targeting on demand for "c"
    InputSequenceManager::OnSequenceCompleted().Add(this, nullptr, [&] {
        InputSequenceManager::UnregisterSequence(first);
        InputSequenceManager::RegisterSequence(second);
        InputSequenceManager::TargetSequence(second);
    });
    // "a" and "b" finish the first text; the handler then swaps the sequences while the dispatch
    // is still running, so "z" must go to the target chosen there and not to one remembered from
    // before.
    Type(u"abz");
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(second.Progress(), 1);
    EXPECT_EQ(other.Progress(), 0);
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), (std::vector<InputSequence*>{&second}));
    // The finished sequence is gone and the new one was appended, which puts it behind the one
    // registered earlier.
    EXPECT_EQ(InputSequenceManager::Sequences(), (std::vector<InputSequence*>{&other, &second}));
}

TEST_F(SequenceManagerTest, WithNoTargetChosenTheRestOfTheFrameIsTargetedOnDemand) {
    AddRegistered(u"ab");
    auto& other = AddRegistered(u"cd");
    // No handler picks a successor here, so the target list is empty after "b", and "c" targets
    // "cd" by the usual search.
    Type(u"abc");
    EXPECT_EQ(other.Progress(), 1);
    EXPECT_TRUE(other.IsTargeted());
}

TEST_F(SequenceManagerTest, TargetingASecondSequenceUntargetsTheFirst) {
    auto& a = AddRegistered(u"a");
    auto& b = AddRegistered(u"b");
    // Target() sets the sequence's flag and also enters it in the manager's list, through the
    // handler that registration put on its targeting event.
    a.Target();
    log.Watch(a, "a");
    log.Watch(b, "b");
    InputSequenceManager::TargetSequence(b);
    EXPECT_EQ(log.lines, (Lines{"a.Untargeted"}));
    EXPECT_FALSE(a.IsTargeted());
    EXPECT_FALSE(b.IsTargeted());  // the manager's own targeting leaves the flag alone
    EXPECT_EQ(InputSequenceManager::TargetedSequences(), (std::vector<InputSequence*>{&b}));
}

TEST_F(SequenceManagerTest, ClearTargetedSequencesUntargetsThroughTheSequence) {
    auto& a = AddRegistered(u"a");
    a.Target();
    log.Watch(a, "a");
    InputSequenceManager::ClearTargetedSequences();
    EXPECT_EQ(log.lines, (Lines{"a.Untargeted"}));
    EXPECT_FALSE(a.IsTargeted());
    EXPECT_TRUE(InputSequenceManager::TargetedSequences().empty());
}

TEST_F(SequenceManagerTest, RegistrationIsIdempotentAndRemoveAllKeepsFlags) {
    auto& a = AddRegistered(u"a");
    InputSequenceManager::RegisterSequence(a);
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 1);
    a.Target();
    // Empties both lists without going through the sequences, so no flag is reset, unlike
    // ClearTargetedSequences.
    InputSequenceManager::RemoveAllSequences();
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_TRUE(InputSequenceManager::TargetedSequences().empty());
    EXPECT_TRUE(a.IsTargeted());
}

TEST_F(SequenceManagerTest, TargetedEmptyOrCompletedSequenceIsSkipped) {
    AddRegistered(u"q");  // keeps the dispatch running
    auto& empty = AddSequence(u"");
    InputSequenceManager::TargetSequence(empty);
    log.Watch(empty, "empty");
    Type(u"x");
    // Nothing is due in the empty target, so it is passed over without any event; not even the
    // manager reports a rejection.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SequenceManagerTest, TargetedButUnregisteredSequenceReceivesCharacters) {
    // With no registered sequence at all the dispatch would not run, so one is registered here
    // although the characters are meant for the other.
    AddRegistered(u"q");
    auto& direct = AddSequence(u"xy");
    InputSequenceManager::TargetSequence(direct);
    Type(u"x");
    EXPECT_EQ(direct.Progress(), 1);
}

TEST_F(SequenceManagerTest, DispatchRunsOncePerFrameWhateverNumberOfSequencesPump) {
    auto& s = AddRegistered(u"aaaa");
    // The idle sequences drive the dispatch in the same frame as well. If each run read the typed
    // "a" again, the progress in "aaaa" would go beyond 1.
    for (int i = 0; i < 3; ++i) AddSequence(u"idle");
    Type(u"a");
    InputSequenceManager::ProcessInput();  // same frame: nothing more
    EXPECT_EQ(s.Progress(), 1);
}

TEST_F(SequenceManagerTest, NoActiveSequenceMeansNoTyping) {
    auto& s = AddRegistered(u"abc");
    // The dispatch is driven by the sequences themselves. With the only one disabled nothing runs
    // it, even though the sequence is still registered.
    s.SetEnabled(false);
    Type(u"a");
    EXPECT_EQ(s.Progress(), 0);
}

TEST_F(SequenceManagerTest, DestroyedSequenceLeavesBothLists) {
    auto& a = AddRegistered(u"abc");
    Type(u"a");
    driver.scene->Destroy(a.gameObject());
    // The lists are checked after a step, which carries out the destruction.
    driver.Step();
    EXPECT_EQ(InputSequenceManager::SequenceCount(), 0);
    EXPECT_TRUE(InputSequenceManager::TargetedSequences().empty());
    Type(u"b");  // nothing left to dispatch to, and nothing dangling
}

TEST_F(SequenceManagerTest, AcceptableInputsComeFromTheTargetOrElseFromEverySequence) {
    auto& a = AddRegistered(u"ab");
    AddRegistered(u"Ab", true);
    // The first sequence offers both cases of its due letter, the case-sensitive one only "A". The
    // results are joined in order of registration and duplicates are kept, hence "A" twice.
    EXPECT_EQ(InputSequenceManager::AcceptableInputs(), (std::vector<std::u16string>{u"a", u"A", u"A"}));
    a.Target();
    EXPECT_EQ(InputSequenceManager::AcceptableInputs(), (std::vector<std::u16string>{u"a", u"A"}));
}

TEST_F(SequenceManagerTest, ReregisteringDoesNotPileUpTargetingHandlers) {
    auto& a = AddSequence(u"a");
    for (int i = 0; i < 5; ++i) {
        InputSequenceManager::RegisterSequence(a);
        InputSequenceManager::UnregisterSequence(a);
    }
    // The targeting handlers stay on the sequence after it is unregistered, so registering again
    // must not add a second pair. The removal handler is taken off each time, which leaves none
    // after five rounds.
    EXPECT_EQ(a.OnTargetedAction.Count(), 1u);
    EXPECT_EQ(a.OnUntargetedAction.Count(), 1u);
    EXPECT_EQ(a.OnRemovalAction.Count(), 0u);
}

TEST_F(SequenceManagerTest, ComponentsRemoveTheirHandlersFromTheStaticEventsWhenDestroyed) {
    // The log of the fixture already listens to the manager, so the count does not start at zero
    // and is compared with this value.
    const std::size_t before = InputSequenceManager::OnInputAccepted().Count();
    auto& stats = driver.scene->CreateObject("stats").AddComponent<Wordloom::InputSequenceStatistics>();
    driver.Step();
    EXPECT_EQ(InputSequenceManager::OnInputAccepted().Count(), before + 1);
    driver.scene->Destroy(stats.gameObject());
    driver.Step();
    EXPECT_EQ(InputSequenceManager::OnInputAccepted().Count(), before);
    // Comparing with the count of the other event works because the log listens to accepted and
    // rejected input alike.
    EXPECT_EQ(InputSequenceManager::OnInputRejected().Count(), before);
    AddRegistered(u"a");
    Type(u"a");  // would reach freed memory if the handler had stayed
}

}  // namespace
