/*
 * Checks how word files become a pool of texts, and how a text is drawn from that pool so that its
 * first letter does not clash with a sequence already being typed. Extractors decode, filter and
 * split a file; the collection merges their results without duplicates and groups them by initial,
 * and the draws choose among the initials still free. The draws depend on two things outside the
 * collection: the scene's random generator, which some tests seed, and the registered sequences.
 * The pool has to be built before it is queried, which the fixture's helper does.
 */
#include <map>
#include <memory>

#include "Engine/Log.h"
#include "Engine/Random.h"
#include "TypingFixture.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace {

using Wordloom::TextAsset;
using Wordloom::TextCollection;
using Wordloom::TextExtractor;
using Texts = std::vector<std::u16string>;

class TextCollectionTest : public WordloomTest::TypingTest {
protected:
    // Each file is allocated on its own, so its address stays the same when the vector grows.
    // Extractors keep plain pointers to these files.
    const TextAsset& File(std::string utf8) {
        auto& f = *files.emplace_back(std::make_unique<TextAsset>());
        f.name = "words";
        f.text = std::move(utf8);
        return f;
    }
    TextExtractor Extractor(std::string utf8, TextExtractor::Separator sep = TextExtractor::Separator::Newline) {
        TextExtractor e;
        e._sourceFile = &File(std::move(utf8));
        e._separator = sep;
        return e;
    }
    // There is one collection per test, so a second call would replace the texts behind the first
    // reference. OnEnable has to follow the extractors because it builds the pool from them. The
    // name appears in the warning checked further down.
    TextCollection& Collection(std::vector<TextExtractor> extractors) {
        collection._textExtractors = std::move(extractors);
        collection.name = "Words";
        collection.OnEnable();
        return collection;
    }

    std::vector<std::unique_ptr<TextAsset>> files;
    TextCollection collection;
};

TEST_F(TextCollectionTest, ExtractorWithoutAFileYieldsNothing) { EXPECT_TRUE(TextExtractor{}.Texts().empty()); }

// The comma, full stop, quotes, backquotes and apostrophe go, and trimming also takes the carriage
// return. Lines that are empty or hold only spaces yield no text.
TEST_F(TextCollectionTest, DefaultFilterRemovesPunctuationAndTrimsEachLine) {
    auto e = Extractor("  Hello, world.\r\n`quoted` \"double\"\n\nit's\n  \n");
    EXPECT_EQ(e.Texts(), (Texts{u"Hello world", u"quoted double", u"its"}));
}

// A byte-order mark is not part of the text: left on, the first word would start with a character that no
// keyboard types.
TEST_F(TextCollectionTest, ByteOrderMarkIsNotPartOfTheFirstText) {
    // The literal is split because a hex escape takes as many hex digits as follow it: the "a" of
    // apple would be read as part of the last byte.
    auto e = Extractor("\xEF\xBB\xBF" "apple\npear");
    EXPECT_EQ(e.Texts(), (Texts{u"apple", u"pear"}));
}

// Lines are split at the line feed alone, so it is the trimming that normally removes the carriage
// return.
TEST_F(TextCollectionTest, WithoutTrimmingWindowsLineEndsKeepTheirCarriageReturn) {
    auto e = Extractor("one\r\ntwo");
    e._trimWhitespace = false;
    EXPECT_EQ(e.Texts(), (Texts{u"one\r", u"two"}));
}

TEST_F(TextCollectionTest, AnyWhitespaceSplitsAtEveryWhiteSpaceCharacter) {
    auto e = Extractor("кот\tпёс  ёж\u00A0fox\nowl", TextExtractor::Separator::AnyWhitespace);
    // The bytes C2 A0 are the UTF-8 form of the no-break space, which also separates words. The
    // two spaces in a row give no empty text between them.
    e._sourceFile = &File("кот\tпёс  ёж\xC2\xA0" "fox\nowl");
    EXPECT_EQ(e.Texts(), (Texts{u"кот", u"пёс", u"ёж", u"fox", u"owl"}));
}

TEST_F(TextCollectionTest, FilterIsWrittenWithRegularExpressionEscapes) {
    auto e = Extractor("a-b\tc\\d");
    // The C++ compiler reads the literal as \t\-\\, and the filter then resolves those escapes
    // itself. Only these three characters are removed, which turns the input into "abcd".
    e._characterFilter = u"\\t\\-\\\\";  // tab, hyphen, backslash
    EXPECT_EQ(e.Texts(), (Texts{u"abcd"}));
}

TEST_F(TextCollectionTest, UndefinedSeparatorWarnsAndSplitsAtWhiteSpace) {
    Engine::LogCapture capture;
    auto e = Extractor("a b", static_cast<TextExtractor::Separator>(7));
    EXPECT_EQ(e.Texts(), (Texts{u"a", u"b"}));
    EXPECT_TRUE(capture.Contains("Undefined separator selection: 7", Engine::LogLevel::Warning));
}

// The second bear is dropped within its file and the second ant across files, and the order of
// first appearance is kept.
TEST_F(TextCollectionTest, PoolKeepsTheFirstOccurrenceOfEachText) {
    auto& c = Collection({Extractor("bear\nant\nbear"), Extractor("cat\nant")});
    EXPECT_EQ(c.Texts(), (Texts{u"bear", u"ant", u"cat"}));
    EXPECT_EQ(c.Initials(true), (std::vector<char16_t>{u'b', u'a', u'c'}));
}

TEST_F(TextCollectionTest, InitialsByCase) {
    auto& c = Collection({Extractor("apple\nAnt\nяма\nЯкорь\nbee")});
    EXPECT_EQ(c.Initials(true), (std::vector<char16_t>{u'a', u'A', u'я', u'Я', u'b'}));
    // Ignoring case, initials are reported in upper case: a and A merge into A, and я and Я into
    // Я.
    EXPECT_EQ(c.Initials(false), (std::vector<char16_t>{u'A', u'Я', u'B'}));
    EXPECT_EQ(c.TextsByInitial(u'a', true), (Texts{u"apple"}));
    EXPECT_EQ(c.TextsByInitial(u'я', false), (Texts{u"яма", u"Якорь"}));
    EXPECT_TRUE(c.TextsByInitial(u'z', false).empty());
}

TEST_F(TextCollectionTest, InitialIsChosenInProportionToItsTexts) {
    std::string words;
    for (int i = 0; i < 10; ++i) {
        words += 'a';
        words += std::to_string(i);
        words += '\n';
    }
    words += "b1\nb2\n";
    auto& c = Collection({Extractor(words)});
    std::map<char16_t, int> picks;
    constexpr int kDraws = 1200;
    // Choosing evenly between the two initials would give about 600 each; weighting them by their
    // ten and two texts gives 1000 and 200.
    for (int i = 0; i < kDraws; ++i) ++picks[c.FindUniquelyTargetableText()->front()];
    // Expected 1000 of 1200 (10/12); the seeded generator makes the figure fixed, the band allows any seed.
    EXPECT_NEAR(picks[u'a'], 1000, 60);
    EXPECT_EQ(picks[u'a'] + picks[u'b'], kDraws);
}

// Adding 31 shares of 1/31 in float leaves the running total just below 1; a draw above it takes the last
// initial rather than none.
TEST_F(TextCollectionTest, DrawAboveTheRoundedTotalTakesTheLastInitial) {
    // The 26 Latin letters and five Cyrillic ones make 31 different initials, with ж as the last.
    std::string words;
    for (char c = 'a'; c <= 'z'; ++c) words += std::string(1, c) + "ord\n";
    words += "бор\nвор\nгор\nдор\nжор\n";
    auto& c = Collection({Extractor(words)});
    ASSERT_EQ(c.Initials(true).size(), 31u);
    float total = 0;
    for (int i = 0; i < 31; ++i) total += 1.0f / 31.0f;
    constexpr std::uint64_t kSeed = 215760;  // its first draw lies above that total
    Engine::Random probe(kSeed);
    // Confirms with a separate generator that this seed really draws above the total; otherwise
    // the test could pass without reaching the case it is for.
    ASSERT_GT(probe.Value(), total);
    driver.scene->random().Seed(kSeed);
    EXPECT_EQ(c.UniqueInitialInput({}, true), u"жор");
}

TEST_F(TextCollectionTest, SeededDrawsRepeat) {
    auto& c = Collection({Extractor("alpha\nbeta\ngamma\ndelta")});
    auto draw = [&] {
        Texts out;
        for (int i = 0; i < 8; ++i) out.push_back(*c.UniqueInitialInput({}, false));
        return out;
    };
    driver.scene->random().Seed(99);
    const Texts first = draw();
    driver.scene->random().Seed(99);
    EXPECT_EQ(draw(), first);
}

// The sequence "axe" blocks both ant and Ape, as case is ignored, and the remaining "box" blocks
// bee, so cat is the only choice left.
TEST_F(TextCollectionTest, InitialsOfRegisteredSequencesAreAvoided) {
    auto& c = Collection({Extractor("ant\nbee\ncat\nApe")});
    AddRegistered(u"axe");
    auto& b = AddRegistered(u"xbox");
    b.ReceiveInput(u"x");  // only the remaining text counts: "box"
    for (int i = 0; i < 20; ++i) EXPECT_EQ(c.FindUniquelyTargetableText(), u"cat");
}

// With case respected, "apple" takes only the small a and leaves Ape free. Ignoring case, both
// texts would be blocked.
TEST_F(TextCollectionTest, CaseSensitiveSequenceMakesTheChoiceCaseSensitive) {
    auto& c = Collection({Extractor("ant\nApe")});
    AddRegistered(u"apple", true);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.FindUniquelyTargetableText(), u"Ape");
}

// The remaining text of a completed sequence is empty and has no first character, so it must be
// skipped and ant stays available.
TEST_F(TextCollectionTest, CompletedSequencesClaimNoInitial) {
    auto& c = Collection({Extractor("ant")});
    auto& s = AddRegistered(u"a");
    s.ReceiveInput(u"a");
    EXPECT_EQ(c.UniqueInitialInput({std::u16string(s.RemainingText())}, false), u"ant");
}

// Apple blocks ant and bear blocks bee. The caller still gets a text, though its initial is
// shared.
TEST_F(TextCollectionTest, WhenEveryInitialIsTakenAWarningAndARandomText) {
    Engine::LogCapture capture;
    auto& c = Collection({Extractor("ant\nbee")});
    AddRegistered(u"Apple");
    AddRegistered(u"bear");
    const auto text = c.FindUniquelyTargetableText();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(*text == u"ant" || *text == u"bee");
    EXPECT_TRUE(capture.Contains(
        "Failed to find a sequence with unique initial for sequence manager and the collection Words "
        "(Wordloom.TextCollection)!",
        Engine::LogLevel::Warning));
}

// An empty pool gives no value, unlike a pool whose initials are all taken, so callers have to
// check the result before using it.
TEST_F(TextCollectionTest, EmptyPoolYieldsNone) {
    Engine::LogCapture capture;
    auto& c = Collection({});
    EXPECT_FALSE(c.PickRandomText().has_value());
    EXPECT_FALSE(c.UniqueInitialInput({}, false).has_value());
    EXPECT_FALSE(c.FindUniquelyTargetableText().has_value());
    EXPECT_TRUE(capture.Contains("Failed to find a sequence with unique initial", Engine::LogLevel::Warning));
}

TEST_F(TextCollectionTest, PickRandomTextReachesEveryText) {
    auto& c = Collection({Extractor("one\ntwo\nthree")});
    std::map<std::u16string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[*c.PickRandomText()];
    EXPECT_EQ(seen.size(), 3u);
    // About 100 draws are expected for each text; the floor of 60 leaves ample room for chance.
    for (const auto& [text, n] : seen) EXPECT_GT(n, 60) << Utf8(text);
}

}  // namespace
