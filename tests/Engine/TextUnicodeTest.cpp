#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include "Engine/Text/Unicode.h"

namespace {

namespace T = Engine::Text;

TEST(TextUnicode, WhiteSpaceFollowsTheUnicodeProperty) {
    for (char32_t c : {U' ', U'\t', U'\n', U'\r', U'\v', U'\f', U'\u00A0', U'\u2003', U'\u3000', U'\u2028'})
        EXPECT_TRUE(T::IsWhiteSpace(c)) << static_cast<unsigned>(c);
    // Zero-width space is not White_Space, nor are letters and punctuation.
    for (char32_t c : {U'a', U'Я', U'.', U'\u200B', U'0', U'\U0001F600'})
        EXPECT_FALSE(T::IsWhiteSpace(c)) << static_cast<unsigned>(c);
}

struct CasePair {
    char32_t lower;
    char32_t upper;
};

class TextCasePairs : public ::testing::TestWithParam<CasePair> {};

TEST_P(TextCasePairs, MapBothWays) {
    EXPECT_EQ(T::ToUpper(GetParam().lower), GetParam().upper);
    EXPECT_EQ(T::ToLower(GetParam().upper), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Text, TextCasePairs,
                         ::testing::Values(CasePair{U'a', U'A'}, CasePair{U'z', U'Z'}, CasePair{U'я', U'Я'},
                                           CasePair{U'ё', U'Ё'}, CasePair{U'ж', U'Ж'}, CasePair{U'ω', U'Ω'},
                                           // Invariant rules: no locale-specific dotless i.
                                           CasePair{U'i', U'I'}));

TEST(TextUnicode, CharactersWithoutCaseMapToThemselves) {
    for (char32_t c : {U'1', U' ', U'-', U'\u200B'}) {
        EXPECT_EQ(T::ToLower(c), c);
        EXPECT_EQ(T::ToUpper(c), c);
    }
    // Simple mapping keeps one code point: sharp s has no single upper-case form.
    EXPECT_EQ(T::ToUpper(U'ß'), U'ß');
}

TEST(TextUnicode, StringCaseMappingKeepsTheLengthInCodeUnits) {
    EXPECT_EQ(T::ToUpper(u"Ёжик in fog"), u"ЁЖИК IN FOG");
    EXPECT_EQ(T::ToLower(u"ЁЖИК IN FOG"), u"ёжик in fog");
    // Deseret letters live outside the Basic Multilingual Plane and have case.
    EXPECT_EQ(T::ToLower(u"\U00010400x"), u"\U00010428x");
    const std::u16string loneSurrogate{u'A', char16_t(0xD801)};
    EXPECT_EQ(T::ToLower(loneSurrogate), (std::u16string{u'a', char16_t(0xD801)}));
}

// ASCII takes a shortcut past ICU; it must give ICU's answers.
TEST(TextUnicode, AsciiShortcutAgreesWithIcu) {
    for (char32_t c = 0; c < 0x80; ++c) {
        const auto u = static_cast<UChar32>(c);
        EXPECT_EQ(T::IsWhiteSpace(c), u_hasBinaryProperty(u, UCHAR_WHITE_SPACE) != 0) << static_cast<unsigned>(c);
        EXPECT_EQ(T::ToLower(c), static_cast<char32_t>(u_tolower(u))) << static_cast<unsigned>(c);
        EXPECT_EQ(T::ToUpper(c), static_cast<char32_t>(u_toupper(u))) << static_cast<unsigned>(c);
    }
}

TEST(TextUnicode, TrimRemovesWhiteSpaceAtBothEnds) {
    EXPECT_EQ(T::TrimView(u" ab "), u"ab");
    EXPECT_EQ(T::Trim(u"  \t word  end \u00A0\n"), u"word  end");
    EXPECT_EQ(T::Trim(u" \u3000 "), u"");
    EXPECT_EQ(T::Trim(u""), u"");
    EXPECT_EQ(T::Trim(u"\u200Bx\u200B"), u"\u200Bx\u200B");
}

}  // namespace
