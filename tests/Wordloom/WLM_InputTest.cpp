#include "TypingFixture.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"

namespace {

using Wordloom::WLM_Input;
using WordloomTest::UpdateHook;

class CharacterSourceTest : public WordloomTest::TypingTest {
protected:
    // What a per-frame step read from the character source, frame by frame.
    std::vector<std::u16string> frames;
    std::function<void()> beforeRead;
    std::function<void()> afterRead;

    void SetUp() override {
        auto& hook = driver.scene->CreateObject("reader").AddComponent<UpdateHook>();
        hook.onUpdate = [this] {
            if (beforeRead) beforeRead();
            frames.push_back(WLM_Input::ReceivedInputs());
            if (afterRead) afterRead();
        };
    }

    static Engine::InputSnapshot Held(std::u16string text) {
        Engine::InputSnapshot s;
        s.typedText = std::move(text);
        s.anyKeyHeld = true;  // a key stays down, none went down this frame
        return s;
    }
};

TEST_F(CharacterSourceTest, EmptyFrameYieldsAnEmptyArrayAndTypedTextKeepsItsOrder) {
    driver.Step();
    Type(u"ab");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], u"");
    EXPECT_EQ(frames[1], u"ab");
}

TEST_F(CharacterSourceTest, EveryReaderOfAFrameGetsTheSameArray) {
    const std::u16string* first = nullptr;
    afterRead = [&] {
        first = &WLM_Input::ReceivedInputs();
        WLM_Input::AddInput(u"z");  // after the read: waits, does not change this frame
        EXPECT_EQ(&WLM_Input::ReceivedInputs(), first);
        EXPECT_EQ(WLM_Input::ReceivedInputs(), u"q");
    };
    Type(u"q");
    afterRead = nullptr;
    driver.Step();
    EXPECT_EQ(frames.back(), u"z");
}

TEST_F(CharacterSourceTest, InjectionBeforeTheReadIsTypedThisFrameAfterTheEngineText) {
    beforeRead = [] {
        WLM_Input::AddInput(u"1");  // evaluates the frame: belongs to it
        WLM_Input::AddInput(u"2");  // the frame is evaluated already: waits
    };
    Type(u"ab");
    beforeRead = nullptr;
    driver.Step();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], u"ab1");
    EXPECT_EQ(frames[1], u"2");
}

// Runs a callback when it starts, in the second creation pass, before the first frame.
class StartHook final : public Engine::Component {
public:
    std::function<void()> onStart;
    void Start() override {
        if (onStart) onStart();
    }
};

TEST_F(CharacterSourceTest, TextInjectedBeforeTheFirstFrameBelongsToFrameOne) {
    std::u16string readAtStart = u"unread";
    driver.scene->CreateObject("starter").AddComponent<StartHook>().onStart = [&readAtStart] {
        WLM_Input::AddInput(u"s");
        readAtStart = WLM_Input::ReceivedInputs();  // no frame yet: nothing, and nothing used up
        WLM_Input::AddInput(u"t");
    };
    driver.scene->Boot();
    EXPECT_EQ(readAtStart, u"");
    Type(u"ab");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], u"abst");
}

TEST_F(CharacterSourceTest, AFrameNobodyReadsLosesItsTypedTextButKeepsInjectedText) {
    driver.scene->FindFirst<UpdateHook>()->SetEnabled(false);
    driver.input.QueueText(u"lost");
    driver.Step();  // nobody reads frame 1
    driver.Step();
    EXPECT_EQ(WLM_Input::ReceivedInputs(), u"");  // frame 2: the unread frame's text was never collected
    WLM_Input::AddInput(u"k");                      // frame 2 is read already: waits
    driver.Step(2);                                 // frames 3 and 4 pass unread
    driver.Step();
    EXPECT_EQ(WLM_Input::ReceivedInputs(), u"k");
}

TEST_F(CharacterSourceTest, KeyRepeatGuardDropsTheWholeFrameInjectedTextIncluded) {
    driver.input.QueueText(u"a");           // pressed: passes on key-down
    driver.input.Queue(Held(u"a"));         // auto-repeat of the held key: dropped...
    driver.input.Queue(Held(u"b"));         // ...but a different first character passes
    driver.input.Queue(Held(u"b"));         // and its repeat is dropped in turn
    int frame = 0;
    beforeRead = [&] {
        if (++frame == 2) WLM_Input::AddInput(u"x");  // injected into a dropped frame: gone for good
    };
    driver.Step(5);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], u"a");
    EXPECT_EQ(frames[1], u"");
    EXPECT_EQ(frames[2], u"b");
    EXPECT_EQ(frames[3], u"");
    EXPECT_EQ(frames[4], u"");
}

TEST_F(CharacterSourceTest, KeyRepeatGuardCountsAHeldPointerAsAKey) {
    Engine::InputSnapshot pointerHeld;
    pointerHeld.pointerHeld = true;
    driver.input.QueueText(u"t");
    driver.input.Queue(pointerHeld);
    int frame = 0;
    beforeRead = [&] {
        if (++frame == 2) WLM_Input::AddInput(u"t");  // a tap handler typing the same letter again
    };
    driver.Step(2);
    EXPECT_EQ(frames[1], u"");
}

TEST_F(CharacterSourceTest, HeldTabTypesOneTab) {
    Engine::InputSnapshot down;
    down.keysHeld.set(static_cast<unsigned>(Engine::KeyCode::Tab));
    down.anyKeyHeld = down.anyKeyDown = true;
    Engine::InputSnapshot held = down;
    held.anyKeyDown = false;
    driver.input.Queue(down);
    driver.input.Queue(held);
    driver.input.Queue(held);
    driver.Step(3);
    EXPECT_EQ(frames, (std::vector<std::u16string>{u"\t", u"", u""}));
}

TEST_F(CharacterSourceTest, TabHeldWhileTypingComesAfterTheText) {
    Engine::InputSnapshot s;
    s.typedText = u"w";
    s.keysHeld.set(static_cast<unsigned>(Engine::KeyCode::Tab));
    s.anyKeyHeld = s.anyKeyDown = true;
    driver.input.Queue(s);
    driver.Step();
    EXPECT_EQ(frames[0], u"w\t");
}

TEST_F(CharacterSourceTest, CharacterOutsideTheBasicPlaneIsTwoInputs) {
    Type(u"\U0001F600!");
    ASSERT_EQ(frames[0].size(), 3u);
    EXPECT_EQ(frames[0][0], char16_t(0xD83D));
    EXPECT_EQ(frames[0][1], char16_t(0xDE00));
    EXPECT_EQ(frames[0][2], u'!');
}

TEST_F(CharacterSourceTest, ContainsInputMatchesTheFramesCharacters) {
    bool hasA = false, hasSpace = false, hasUpperAStrict = false;
    afterRead = [&] {
        hasA = WLM_Input::ContainsInput(u"A", false);
        hasUpperAStrict = WLM_Input::ContainsInput(u"A", true);
        hasSpace = WLM_Input::ContainsInput(u"\u00A0", true);  // the frame's tab is white space
    };
    Type(u"a\t");
    EXPECT_TRUE(hasA);
    EXPECT_FALSE(hasUpperAStrict);
    EXPECT_TRUE(hasSpace);
}

struct EqualCase {
    std::u16string a;
    std::u16string b;
    bool caseSensitive;
    bool equal;
};

class AreInputEqualTable : public ::testing::TestWithParam<EqualCase> {};

TEST_P(AreInputEqualTable, Matches) {
    const auto& c = GetParam();
    EXPECT_EQ(WLM_Input::AreInputEqual(c.a, c.b, c.caseSensitive), c.equal)
        << Engine::Text::ToUtf8(c.a) << " / " << Engine::Text::ToUtf8(c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Wordloom, AreInputEqualTable,
    ::testing::Values(EqualCase{u" ", u"\t", false, true}, EqualCase{u" ", u"\t", true, true},
                      EqualCase{u"\u00A0", u"\n", true, true}, EqualCase{u" ", u"a", false, false},
                      EqualCase{u"a", u" ", false, false}, EqualCase{u"A", u"a", false, true},
                      EqualCase{u"A", u"a", true, false}, EqualCase{u"Я", u"я", false, true},
                      EqualCase{u"я", u"Я", true, false}, EqualCase{u"Ё", u"ё", false, true},
                      EqualCase{u"ж", u"ж", true, true}, EqualCase{u"е", u"ё", false, false},
                      // Latin "a" and Cyrillic "а" look alike but are different letters.
                      EqualCase{u"a", u"а", false, false}, EqualCase{u"", u"", true, true},
                      EqualCase{u"", u"a", false, false}));

TEST(WLM_InputWhitespace, IsWhitespaceNeedsEveryCharacterToBeWhiteSpace) {
    EXPECT_FALSE(WLM_Input::IsWhitespace(u""));
    EXPECT_TRUE(WLM_Input::IsWhitespace(u"  "));
    EXPECT_TRUE(WLM_Input::IsWhitespace(u"\t\u00A0\n"));
    EXPECT_FALSE(WLM_Input::IsWhitespace(u" a"));
    EXPECT_FALSE(WLM_Input::IsWhitespace(u"\u200B"));
}

}  // namespace
