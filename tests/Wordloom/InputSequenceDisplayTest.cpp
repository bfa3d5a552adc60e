/*
 * Checks the markup that a display builds from a text and a progress, and the companion components
 * that react to the events of the same sequence. Some tests call the markup builder directly;
 * others type characters and read the label that the display wrote, stepping the driver to let
 * game time pass. In the tests that depend on events, the components get their references by plain
 * assignment, and only then does the scene boot or step, so that they are wired before the first
 * event arrives.
 */
#include "TypingFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/UI/Label.h"
#include "Wordloom/Scripts/Text/InputSequenceBehaviours.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"

namespace {

using Wordloom::InputSequence;
using Wordloom::InputSequenceDisplay;

// This tag opens each expected markup and is not closed again, so the missing end tag in the
// strings below is intended.
constexpr const char* kOpen = "<mspace=mspace=40>";
constexpr const char* kGrey = "<color=#808080FF>";
constexpr const char* kWhite = "<color=#FFFFFFFF>";
constexpr const char* kRed = "<color=#FF0000FF>";
constexpr const char* kEnd = "</color>";

// An empty string still yields the pair of tags, "<color=#808080FF></color>" for grey, and the
// cases with nothing typed yet expect exactly that.
std::string Tagged(const char* colour, const std::string& s) { return colour + s + kEnd; }

class SequenceDisplayTest : public WordloomTest::TypingTest {
protected:
    // Display and label sit on the sequence's own object. Tests call this before they boot or step
    // the scene, so both pointers are set by then.
    InputSequenceDisplay& AddDisplay(InputSequence& sequence) {
        auto& display = sequence.gameObject().AddComponent<InputSequenceDisplay>();
        display._sequence = &sequence;
        display._text = &sequence.gameObject().AddComponent<Engine::Label>();
        return display;
    }
    // A registered, targeted sequence with a display, its text assigned after both woke.
    InputSequence& Typed(std::u16string text) {
        // Starts with an empty text so that the assignment after Boot gives the display a text
        // update to draw from.
        auto& s = AddSequence(u"");
        display = &AddDisplay(s);
        driver.scene->Boot();
        s.TextToInput(text);
        Wordloom::InputSequenceManager::RegisterSequence(s);
        Wordloom::InputSequenceManager::TargetSequence(s);
        return s;
    }
    std::string Label() const { return display->_text->text(); }
    // Label() dereferences this without a check, so a test has to set it first, through Typed or
    // by hand.
    InputSequenceDisplay* display = nullptr;
};

TEST_F(SequenceDisplayTest, MarkupOfTheThreeParts) {
    auto& s = AddSequence(u"abc");
    auto& d = AddDisplay(s);
    const std::string nbsp = "\u00A0\u200B";
    // The wanted parts come in a fixed order: typed text, due character, rest. An empty typed part
    // keeps its tags unless completed text is hidden, while an empty due part or rest is left out,
    // as "abc" at progress 2 shows: grey "ab", white "c", nothing more.
    struct Case {
        std::u16string text;
        int progress;
        bool hideCompleted;
        std::string want;
    };
    const Case cases[] = {
        {u"abc", 1, false, kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "b") + Tagged(kWhite, "c")},
        {u"abc", 0, false, kOpen + Tagged(kGrey, "") + Tagged(kWhite, "a") + Tagged(kWhite, "bc")},
        {u"abc", 0, true, kOpen + Tagged(kWhite, "a") + Tagged(kWhite, "bc")},
        {u"abc", 3, false, kOpen + Tagged(kGrey, "abc")},
        {u"abc", 2, false, kOpen + Tagged(kGrey, "ab") + Tagged(kWhite, "c")},
        // A due space is a middle dot; other spaces become a no-break space and a zero-width space.
        {u"a b c", 1, false, kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "\u00B7") + Tagged(kWhite, "b" + nbsp + "c")},
        {u"a b", 2, false, kOpen + Tagged(kGrey, "a" + nbsp) + Tagged(kWhite, "b")},
        {u"", 0, false, kOpen + Tagged(kGrey, "")},
        {u"abc", 7, false, kOpen + Tagged(kGrey, "abc")},  // a progress past the end shows all as typed
    };
    for (const Case& c : cases) {
        // One display serves all the cases, so the option is written each time; otherwise the
        // single true would leak into the cases after it.
        d._hideCompletedText = c.hideCompleted;
        EXPECT_EQ(d.NormalMarkup(c.text, c.progress), c.want) << Utf8(c.text) << " at " << c.progress;
    }
}

TEST_F(SequenceDisplayTest, IndicatorAndReplacementOptions) {
    auto& s = AddSequence(u"a b");
    auto& d = AddDisplay(s);
    d._positionIndicator = InputSequenceDisplay::PositionIndicator::Unicode_032D;
    d._spaceReplacement = InputSequenceDisplay::SpaceReplacement::Shelf;
    EXPECT_EQ(d.NormalMarkup(u"a b", 1),
              kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "<nobr>\u02FD\u032D</nobr>\u200B") + Tagged(kWhite, "b"));
    d._spaceReplacement = InputSequenceDisplay::SpaceReplacement::None;
    EXPECT_EQ(d.NormalMarkup(u"ab", 0), kOpen + Tagged(kGrey, "") + Tagged(kWhite, "<nobr>a\u032D</nobr>") +
                                              Tagged(kWhite, "b"));
    // Colours are clamped and rounded per channel.
    EXPECT_EQ(InputSequenceDisplay::ColorizeText(u"x", {2.0f, -1.0f, 0.5f, 0.25f}), u"<color=#FF008040>x</color>");
}

TEST_F(SequenceDisplayTest, AMistakeShowsTheDueCharacterRedForHalfASecondOfGameTime) {
    Typed(u"abc");
    Type(u"a");
    Type(u"x");
    // The rejected "x" leaves the progress at 1, so the character in red is the "b" still due, not
    // the wrong key.
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "a") + Tagged(kRed, "b") + Tagged(kWhite, "c"));
    // 0.45 s and then 0.55 s lie on either side of the half second, with room for the frame
    // length.
    driver.StepSeconds(0.45);
    EXPECT_TRUE(display->ShowsMistake());
    driver.StepSeconds(0.1);
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "b") + Tagged(kWhite, "c"));
}

TEST_F(SequenceDisplayTest, ACorrectKeyDuringTheFlashRedrawsAtOnceAndEndsIt) {
    Typed(u"abc");
    Type(u"x");
    Type(u"a");
    EXPECT_FALSE(display->ShowsMistake());
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "b") + Tagged(kWhite, "c"));
    // Runs past the moment when the flash would have ended, to show that the label keeps its
    // normal look then too.
    driver.StepSeconds(0.6);
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "a") + Tagged(kWhite, "b") + Tagged(kWhite, "c"));
}

TEST_F(SequenceDisplayTest, ASecondMistakeRestartsTheFlash) {
    Typed(u"ab");
    Type(u"x");
    driver.StepSeconds(0.3);
    Type(u"y");
    driver.StepSeconds(0.4);  // 0.7 s after the first, 0.4 s after the second
    EXPECT_TRUE(display->ShowsMistake());
    EXPECT_NE(Label().find(kRed), std::string::npos);
    // 0.4 + 0.15 = 0.55 s after the second mistake, so the restarted half second is over.
    driver.StepSeconds(0.15);
    EXPECT_EQ(Label().find(kRed), std::string::npos);
}

TEST_F(SequenceDisplayTest, ARejectionAtTheEndOfTheTextDrawsTheNormalLook) {
    auto& s = Typed(u"ab");
    int rejections = 0;
    s.OnInputRejectedAction.Add(this, this, [&](InputSequence&) { ++rejections; });
    s._progress = 2;  // complete, still registered: every character is rejected
    s.ReceiveInput(u"x");
    EXPECT_EQ(rejections, 1);
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "ab"));
    // Progress 9 lies outside the two characters. There is no due character to paint red, and the
    // markup must not read past the end.
    s._progress = 9;
    s.ReceiveInput(u"x");
    EXPECT_EQ(Label(), kOpen + Tagged(kGrey, "ab"));
}

TEST_F(SequenceDisplayTest, NothingIsDrawnBeforeTheFirstTextUpdate) {
    auto& s = AddSequence(u"abc");
    display = &AddDisplay(s);
    // The step wakes the display but raises no text update, so the label stays empty.
    driver.Step();
    EXPECT_EQ(Label(), "");
    // Validation draws at once, without waiting for an event. With no sequence assigned it falls
    // back to a sample text at progress 4.
    display->OnValidate();
    EXPECT_EQ(Label(), display->NormalMarkup(u"abc", 0));
    display->_sequence = nullptr;
    display->OnValidate();
    EXPECT_EQ(Label(), display->NormalMarkup(u"Example Text", 4));
}

TEST_F(SequenceDisplayTest, DisplayAndBehavioursRemoveTheirHandlersWhenDestroyed) {
    auto& s = AddSequence(u"abc");
    // The companions live on an object of their own, so destroying it leaves the sequence alive
    // for its handler lists to be counted.
    auto& other = driver.scene->CreateObject("companions");
    auto& d = other.AddComponent<InputSequenceDisplay>();
    d._sequence = &s;
    auto& animation = other.AddComponent<Wordloom::InputSequenceAnimation>();
    animation._sequence = &s;
    auto& autoDestroy = other.AddComponent<Wordloom::InputSequenceAutoDestroy>();
    autoDestroy._inputSeqeunce = &s;
    auto& toggle = other.AddComponent<Wordloom::InputSequenceToggle>();
    toggle._sequence = &s;
    driver.Step();
    const auto handlers = [&] {
        return s.OnTextUpdatedAction.Count() + s.OnInputRejectedAction.Count() + s.OnInputAcceptedAction.Count() +
               s.OnCompletedAction.Count() + s.OnTargetedAction.Count() + s.OnUntargetedAction.Count();
    };
    // The sum over six events for the four components together. It changes when one of them
    // listens to an event more or less; the zero after the destruction shows that all eight were
    // theirs.
    EXPECT_EQ(handlers(), 8u);
    driver.scene->Destroy(other);
    driver.Step();
    EXPECT_EQ(handlers(), 0u);
    s.TextToInput(u"still fine");  // nobody left to call
    s.ReceiveInput(u"x");
}

class SequenceBehavioursTest : public WordloomTest::TypingTest {};

TEST_F(SequenceBehavioursTest, AnimationTriggersForSuccessMistakeAndCompletion) {
    auto& s = AddSequence(u"ab");
    auto& animator = s.gameObject().AddComponent<Engine::Animator>();
    auto& animation = s.gameObject().AddComponent<Wordloom::InputSequenceAnimation>();
    animation._animator = &animator;
    animation._sequence = &s;
    driver.Step();
    Wordloom::InputSequenceManager::RegisterSequence(s);
    Wordloom::InputSequenceManager::TargetSequence(s);
    // Drops whatever the animator recorded during waking and targeting, so that only the typed
    // characters are compared.
    animator.ClearCalls();
    Type(u"a");
    Type(u"x");
    Type(u"b");  // the completing character: "Completed" only
    EXPECT_EQ(animator.calls(),
              (std::vector<std::string>{"SetTrigger:Succeeded", "SetTrigger:Failed", "SetTrigger:Completed"}));
}

TEST_F(SequenceBehavioursTest, AutoDestroyRemovesTheObjectAfterItsTime) {
    auto& s = AddRegistered(u"a");
    auto& autoDestroy = s.gameObject().AddComponent<Wordloom::InputSequenceAutoDestroy>();
    autoDestroy._inputSeqeunce = &s;
    // The Ref turns false once the object is gone, where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> object(&s.gameObject());
    driver.Step();
    Wordloom::InputSequenceManager::TargetSequence(s);
    Type(u"a");
    // 0.9 s and then 0.9 + 0.15 = 1.05 s after the completion: the wait has to end between the two
    // checks.
    driver.StepSeconds(0.9);
    EXPECT_TRUE(object);
    driver.StepSeconds(0.15);
    EXPECT_FALSE(object);
}

TEST_F(SequenceBehavioursTest, ToggleFollowsTargetAndUntargetOnly) {
    auto& s = AddRegistered(u"ab");
    auto& targeted = driver.scene->CreateObject("targeted");
    auto& untargeted = driver.scene->CreateObject("untargeted");
    auto& toggle = s.gameObject().AddComponent<Wordloom::InputSequenceToggle>();
    toggle._sequence = &s;
    toggle._targetObject = &targeted;
    toggle._untargetedObject = &untargeted;
    // The first step already applies the untargeted look, before any targeting event.
    driver.Step();
    EXPECT_FALSE(targeted.activeSelf());
    EXPECT_TRUE(untargeted.activeSelf());

    Wordloom::InputSequenceManager::TargetSequence(s);  // direct targeting raises nothing
    EXPECT_FALSE(targeted.activeSelf());
    // Unlike the manager's call above, the sequence's own Target() raises the event that the
    // toggle listens to.
    s.Target();
    EXPECT_TRUE(targeted.activeSelf());
    EXPECT_FALSE(untargeted.activeSelf());
    Type(u"ab");
    EXPECT_TRUE(targeted.activeSelf());  // a completed sequence keeps the targeted look
}

}  // namespace
