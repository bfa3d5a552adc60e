/*
 * Checks conversion between UTF-8 and UTF-16 in both directions. Well-formed text must survive
 * each way exactly, while malformed input must turn into U+FFFD and leave its valid neighbours
 * intact. The number of replacement characters is part of the contract, so the expected strings
 * spell out each one.
 */
#include <gtest/gtest.h>

#include "Engine/Text/Utf.h"

namespace {

using Engine::Text::ToUtf16;
using Engine::Text::ToUtf8;

// The name becomes part of the test name, so it may hold only letters and digits.
struct RoundTripCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class UtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(UtfRoundTrip, ConvertsBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Text, UtfRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", "", u""}, RoundTripCase{"Ascii", "Type fast", u"Type fast"},
                      RoundTripCase{"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
                      RoundTripCase{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                      // Outside the Basic Multilingual Plane: one code point, two code units.
                      RoundTripCase{"SurrogatePair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
                      RoundTripCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

class MalformedUtf8 : public ::testing::TestWithParam<MalformedUtf8Case> {};

TEST_P(MalformedUtf8, BecomesReplacementCharacters) { EXPECT_EQ(ToUtf16(GetParam().utf8), GetParam().expected); }

// A sequence cut short after a valid start gives one U+FFFD: E2 82 before z counts once. Bytes
// that cannot belong together count singly: ED allows only 80 to 9F next, so ED A0 80 gives three.
// The literal after \x80 is split because a hex escape would otherwise swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Text, MalformedUtf8,
    ::testing::Values(MalformedUtf8Case{"LoneContinuation", "a\x80" "b", u"a\uFFFDb"},
                      MalformedUtf8Case{"TruncatedAtEnd", "ab\xD0", u"ab\uFFFD"},
                      MalformedUtf8Case{"TruncatedThenAscii", "\xE2\x82z", u"\uFFFDz"},
                      MalformedUtf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      MalformedUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      MalformedUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      MalformedUtf8Case{"InvalidLead", "\xFF" "x", u"\uFFFDx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextUtf, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string loneHigh{u'a', char16_t(0xD83D), u'b'};
    const std::u16string loneLowAtEnd{u'a', char16_t(0xDE00)};
    // EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(ToUtf8(loneHigh), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ToUtf8(loneLowAtEnd), "a\xEF\xBF\xBD");
}

}  // namespace
