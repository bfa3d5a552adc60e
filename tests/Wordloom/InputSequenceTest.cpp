/*
 * Checks a sequence by itself: which character it accepts, how far its progress moves, and which
 * events it raises in which order. Characters go straight into ReceiveInput, without the manager's
 * dispatch; the manager appears only where its count of registered sequences is read. Several
 * tests change the text or the match rules between two questions, because the sequence caches its
 * acceptable inputs and the cache has to follow each such change.
 */
#include "TypingFixture.h"

namespace {

using Wordloom::InputSequence;
using WordloomTest::EventLog;
using Lines = std::vector<std::string>;

class InputSequenceTest : public WordloomTest::TypingTest {};

TEST_F(InputSequenceTest, NewSequenceWaitsForAText) {
    auto& s = driver.scene->CreateObject("label").AddComponent<InputSequence>();
    driver.Step();
    // A sequence that nobody gave a text holds this placeholder, and waking does not register it
    // with the manager.
    EXPECT_EQ(s.TextToInput(), u"!!!CHANGE!!!");
    EXPECT_EQ(s.Progress(), 0);
    EXPECT_FALSE(s.IsTargeted());
    EXPECT_EQ(Wordloom::InputSequenceManager::SequenceCount(), 0);
}

TEST_F(InputSequenceTest, LastCharacterRaisesUpdatedAcceptedCompletedInOrder) {
    auto& s = AddSequence(u"ok");
    EventLog log;
    log.Watch(s, "s");
    EXPECT_TRUE(s.ReceiveInput(u"o"));
    EXPECT_TRUE(s.ReceiveInput(u"k"));
    // Each accepted character raises the text update before the acceptance; Completed comes once,
    // after both events of the last character.
    EXPECT_EQ(log.lines, (Lines{"s.TextUpdated", "s.Accepted", "s.TextUpdated", "s.Accepted", "s.Completed"}));
    EXPECT_TRUE(s.IsCompleted());
    EXPECT_EQ(s.CompletedText(), u"ok");
    EXPECT_EQ(s.RemainingText(), u"");
}

TEST_F(InputSequenceTest, RejectionOnlyRaisesRejectedAndRemembersTheCharacter) {
    auto& s = AddSequence(u"ok");
    EventLog log;
    log.Watch(s, "s");
    EXPECT_FALSE(s.ReceiveInput(u"x"));
    EXPECT_EQ(log.lines, (Lines{"s.Rejected"}));
    EXPECT_EQ(s.Progress(), 0);
    EXPECT_EQ(s.LastProcessedInput(), u"x");
}

// A completed or empty sequence has nothing due: it accepts nothing and rejects whatever comes.
TEST_F(InputSequenceTest, NothingIsDuePastTheEndOfTheText) {
    auto& empty = AddSequence(u"");
    auto& done = AddSequence(u"a");
    EXPECT_TRUE(done.ReceiveInput(u"a"));
    for (InputSequence* s : {&empty, &done}) {
        EXPECT_TRUE(s->AcceptableInputs().empty());
        EXPECT_FALSE(s->DoesAcceptInput(u"a"));
        // White space is matched by a rule of its own, so it is asked for separately: it must not
        // count as accepted when nothing is due.
        EXPECT_FALSE(s->DoesAcceptInput(u" "));
        EXPECT_FALSE(s->ReceiveInput(u"a"));
    }
    EXPECT_EQ(done.Progress(), 1);
}

TEST_F(InputSequenceTest, OptionalWhiteSpaceTrimsAndSkipsDueSpaces) {
    // The last argument makes white space optional. Assigning the text then trims both ends but
    // keeps the two spaces inside.
    auto& s = AddSequence(u"  ab  cd ", false, true);
    EXPECT_EQ(s.TextToInput(), u"ab  cd");
    s.ReceiveInput(u"a");
    s.ReceiveInput(u"b");
    EXPECT_TRUE(s.ReceiveInput(u"c"));  // the two due spaces are skipped in one step
    // The progress was 2; the spaces at indices 2 and 3 are skipped, "c" at index 4 is taken, and
    // 5 points at "d".
    EXPECT_EQ(s.Progress(), 5);
    EXPECT_EQ(s.AcceptableInputs(), (std::vector<std::u16string>{u"d", u"D"}));
}

TEST_F(InputSequenceTest, OptionalWhiteSpaceStillAcceptsADueSpace) {
    auto& s = AddSequence(u"a  b", false, true);
    s.ReceiveInput(u"a");
    // A typed white space takes just one of the two due spaces, so the progress is 2 and not 3.
    // The space still left can be skipped, which is why "B" is accepted next.
    EXPECT_TRUE(s.ReceiveInput(u"\t"));
    EXPECT_EQ(s.Progress(), 2);
    EXPECT_TRUE(s.DoesAcceptInput(u"B"));
}

TEST_F(InputSequenceTest, SkippingStopsAtTheEndOfTheText) {
    // Authored directly, so not trimmed: only white space is left after the progress.
    auto& s = AddSequence(u"", false, true);
    // The search for a character behind the spaces reaches the end of the text without finding
    // one. The progress must then stay at 2 instead of being left at 5, so that a typed space is
    // still accepted.
    s._text = u"ab   ";
    s._progress = 2;
    EXPECT_FALSE(s.ReceiveInput(u"x"));
    EXPECT_EQ(s.Progress(), 2);
    EXPECT_TRUE(s.ReceiveInput(u" "));
}

// One row of the matching table: the input is judged against the first character of the text, with
// or without regard to case.
struct MatchCase {
    const char* name;
    std::u16string text;
    std::u16string input;
    bool caseSensitive;
    bool accepted;
};

class SequenceMatching : public WordloomTest::TypingTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(SequenceMatching, JudgesTheFirstCharacter) {
    const auto& c = GetParam();
    auto& s = AddSequence(c.text, c.caseSensitive);
    // Asking comes before typing, since an accepted character moves the progress. Both calls must
    // give the same answer for the same character.
    EXPECT_EQ(s.DoesAcceptInput(c.input), c.accepted);
    EXPECT_EQ(s.ReceiveInput(c.input), c.accepted);
    EXPECT_EQ(s.Progress(), c.accepted ? 1 : 0);
}

// White space of any listed kind matches any other, whatever the case setting. Letters that merely
// look alike do not match, because the codes are compared. Progress counts UTF-16 units, so the
// first half of a surrogate pair is accepted alone and brings the progress to 1. The names become
// parts of test names, so they must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Wordloom, SequenceMatching,
    ::testing::Values(MatchCase{"UpperForLower", u"cat", u"C", false, true},
                      MatchCase{"UpperForLowerStrict", u"cat", u"C", true, false},
                      MatchCase{"LowerForUpper", u"Cat", u"c", false, true},
                      MatchCase{"CyrillicUpperForLower", u"ёж", u"Ё", false, true},
                      MatchCase{"CyrillicLowerForUpper", u"Яблоко", u"я", false, true},
                      MatchCase{"CyrillicStrict", u"Яблоко", u"я", true, false},
                      MatchCase{"LatinLookalikeIsNotCyrillic", u"арбуз", u"a", false, false},
                      MatchCase{"TabForSpace", u" x", u"\t", true, true},
                      MatchCase{"NoBreakSpaceForSpace", u" x", u"\u00A0", false, true},
                      MatchCase{"SpaceForNewline", u"\nx", u" ", false, true},
                      MatchCase{"LetterForSpace", u" x", u"x", false, false},
                      MatchCase{"SpaceForLetter", u"x", u" ", false, false},
                      MatchCase{"HighSurrogateFirst", u"\U0001F600", u"\xD83D", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSequenceTest, NewTextRebuildsTheAcceptableInputCache) {
    auto& s = AddSequence(u"apple");
    EXPECT_TRUE(s.DoesAcceptInput(u"a"));  // cache built at progress 0
    // The progress is 0 before and after, so a cache that only noticed a changed progress would
    // still offer "a".
    s.TextToInput(u"pear");
    EXPECT_FALSE(s.DoesAcceptInput(u"a"));
    EXPECT_TRUE(s.DoesAcceptInput(u"P"));
}

TEST_F(InputSequenceTest, SwitchingMatchRulesRebuildsTheAcceptableInputCache) {
    // Targeting asks DoesAcceptInput; it must agree with ReceiveInput after a switch, or the manager would
    // target a sequence on a character that the sequence then rejects.
    auto& s = AddSequence(u"a b");
    EXPECT_TRUE(s.DoesAcceptInput(u"A"));  // cache built while case does not count
    s.IsCaseSensitive(true);
    EXPECT_FALSE(s.DoesAcceptInput(u"A"));
    EXPECT_FALSE(s.ReceiveInput(u"A"));

    EXPECT_TRUE(s.ReceiveInput(u"a"));
    EXPECT_FALSE(s.DoesAcceptInput(u"b"));  // the space is due
    // The progress stays at 1, on the space, so only the changed rule can bring "b" into the
    // acceptable inputs.
    s.OptionalWhiteSpace(true);
    EXPECT_TRUE(s.DoesAcceptInput(u"b"));
    EXPECT_TRUE(s.ReceiveInput(u"b"));
}

TEST_F(InputSequenceTest, ResetProgressStartsOverWithOneTextUpdate) {
    auto& s = AddSequence(u"word");
    s.ReceiveInput(u"w");
    s.ReceiveInput(u"o");
    EventLog log;
    // Watching begins after the two accepted characters, so the log holds only what the reset
    // raises.
    log.Watch(s, "s");
    s.ResetProgress();
    EXPECT_EQ(s.Progress(), 0);
    EXPECT_EQ(s.TextToInput(), u"word");
    EXPECT_EQ(log.lines, (Lines{"s.TextUpdated"}));
}

TEST_F(InputSequenceTest, CompletionHandlerThatAssignsATextLeavesTheSequenceFresh) {
    auto& s = AddSequence(u"a");
    // The handler runs inside ReceiveInput, which still returns true for the character. After the
    // handlers it must not write back the old progress, or the new text would not start at 0.
    s.OnCompletedAction.Add(this, nullptr, [](InputSequence& seq) { seq.TextToInput(u"next"); });
    EXPECT_TRUE(s.ReceiveInput(u"a"));
    EXPECT_EQ(s.Progress(), 0);
    EXPECT_FALSE(s.IsCompleted());
    EXPECT_EQ(s.TextToInput(), u"next");
}

TEST_F(InputSequenceTest, ValidationAppliesAnEditedTextAndKeepsProgressInside) {
    auto& s = AddSequence(u"abc");
    // 7 is outside a text of three characters; the last index is 3 - 1 = 2. For the empty text
    // below the same sum would give -1.
    s._progress = 7;
    s.OnValidate();  // same text: progress clamped to the last index
    EXPECT_EQ(s.Progress(), 2);
    s._text = u"";
    s.OnValidate();  // edited to empty: progress stays at 0, never -1
    EXPECT_EQ(s.Progress(), 0);
}

TEST_F(InputSequenceTest, RemoveAnnouncesThenDestroysTheObject) {
    auto& s = AddRegistered(u"abc");
    EventLog log;
    log.Watch(s, "s");
    Engine::Ref<InputSequence> ref(&s);
    // The event is raised during the call, so the manager's list is already empty before the step.
    // The object itself goes with the next step, and only then is the Ref checked.
    s.Remove();
    EXPECT_EQ(log.lines, (Lines{"s.Removal"}));
    EXPECT_EQ(Wordloom::InputSequenceManager::SequenceCount(), 0);  // the manager listens to the removal
    driver.Step();
    EXPECT_FALSE(ref);
}

}  // namespace
