/*
 * Checks placeholder replacement and regex unescaping against tables of inputs and exact results.
 * Each table row becomes one test through a parameterised fixture, so a new rule needs only a new
 * row. Both functions share one policy that the rows pin down: input they cannot interpret comes
 * back as written, without an error.
 */
#include <gtest/gtest.h>

#include "Engine/Text/Format.h"
#include "Engine/Text/RegexUnescape.h"

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
};

class TextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormat, ReplacesPlaceholders) {
    EXPECT_EQ(Engine::Text::Format(GetParam().pattern, GetParam().args), GetParam().expected);
}

// An index without an argument, or one too large for an integer, leaves the placeholder in place.
// In {{0}} only the inner {0} is replaced and the outer braces stay, so doubling a brace does not
// escape it.
INSTANTIATE_TEST_SUITE_P(
    Text, TextFormat,
    ::testing::Values(FormatCase{"{0}\n{1}/{2}", {"Runner", "3", "10"}, "Runner\n3/10"},
                      FormatCase{"{1}{0}{1}", {"a", "b"}, "bab"},
                      FormatCase{"Score: {0}", {"12"}, "Score: 12"},
                      FormatCase{"no placeholders", {"x"}, "no placeholders"},
                      FormatCase{"missing {2} arg", {"a"}, "missing {2} arg"},
                      FormatCase{"stray { and } and {", {"a"}, "stray { and } and {"},
                      FormatCase{"{x} {} {0", {"a"}, "{x} {} {0"},
                      FormatCase{"{{0}}", {"a"}, "{a}"},
                      FormatCase{"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
                      FormatCase{"{0}", {"{0}"}, "{0}"}));

struct UnescapeCase {
    std::u16string input;
    std::u16string expected;
};

class TextRegexUnescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(TextRegexUnescape, UnescapesOrKeepsMalformedEscapes) {
    EXPECT_EQ(Engine::Text::RegexUnescape(std::u16string_view(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextRegexUnescape,
    ::testing::Values(UnescapeCase{u"line\\nbreak\\ttab", u"line\nbreak\ttab"},
                      UnescapeCase{u"\\r\\f\\v\\a\\e\\b", u"\r\f\v\a\x1B\b"},
                      UnescapeCase{u"\\x41\\u0416\\101", u"AЖA"},
                      UnescapeCase{u"\\\\ \\. \\[ \\ ", u"\\ . [  "},
                      UnescapeCase{u"\\0", std::u16string(1, u'\0')},
                      UnescapeCase{u"\\cA\\cz", u"\x01\x1A"},
                      // Malformed escapes stay as written.
                      UnescapeCase{u"end\\", u"end\\"}, UnescapeCase{u"\\", u"\\"},
                      UnescapeCase{u"\\q\\8", u"\\q\\8"}, UnescapeCase{u"\\x4", u"\\x4"},
                      UnescapeCase{u"\\u12G4", u"\\u12G4"}, UnescapeCase{u"\\c", u"\\c"},
                      UnescapeCase{u"\\c1", u"\\c1"}, UnescapeCase{u"plain", u"plain"}));

// The two-byte letter must pass through whole, while \n is converted and the trailing backslash
// stays.
TEST(TextRegexUnescape, Utf8FormFollowsTheSameRules) {
    EXPECT_EQ(Engine::Text::RegexUnescape(std::string_view("\xD0\xB0\\n\\")), "\xD0\xB0\n\\");
}

}  // namespace
