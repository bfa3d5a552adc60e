// The player-name validator, alone and in a text field.

#include <gtest/gtest.h>

#include "Engine/Scene.h"
#include "Engine/UI/InputField.h"
#include "Scripts/Helpers/TextServices/CustomInputValidation.h"

namespace {

using Assets::Scripts::Helpers::TextServices::CustomInputValidation;

TEST(CustomInputValidation, AcceptsLettersOfAnyScriptDigitsAndUnderscoreOnly) {
    CustomInputValidation v;
    // The last entry, 0x110000, is one past the highest Unicode code point and so is no character
    // at all.
    const struct {
        char32_t ch;
        bool accepted;
    } cases[] = {
        {U'a', true},  {U'Z', true},  {U'7', true},  {U'_', true},  {U'ё', true},  {U'Ж', true},  {U'東', true},
        {U'٣', true},  // an Arabic-Indic digit is a decimal digit
        {U' ', false}, {U'-', false}, {U'.', false}, {U'<', false}, {U'>', false}, {U'\n', false}, {U'😀', false},
        {U'²', false},  // a superscript is a number but not a decimal digit
        {0x110000, false},
    };
    for (const auto& c : cases) {
        // The character goes between a and b, and the position counts bytes of UTF-8. A plain
        // letter moves it from 1 to 2, while the three-byte 東 moves it to 4. Cutting out what lies
        // between the old and new positions must give back "ab".
        std::string text = "ab";
        int position = 1;
        const char32_t result = v.Validate(text, position, c.ch);
        if (c.accepted) {
            EXPECT_EQ(result, c.ch) << static_cast<unsigned>(c.ch);
            EXPECT_GT(position, 1);
            EXPECT_EQ(text.substr(0, 1) + text.substr(static_cast<std::size_t>(position)), "ab");
        } else {
            EXPECT_EQ(result, 0u) << static_cast<unsigned>(c.ch);
            EXPECT_EQ(text, "ab");
            EXPECT_EQ(position, 1);
        }
    }
}

TEST(CustomInputValidation, ClampsThePositionToTheTextAndToACharacterBoundary) {
    CustomInputValidation v;
    // Positions and carets are byte offsets. In "aж" the end is 3, since ж takes two bytes, and
    // the inserted x moves the caret to 4. A position of 99 becomes the end and -5 becomes the
    // start.
    const struct {
        std::string text;
        int position;
        std::string after;
        int caret;
    } cases[] = {
        {"ab", 99, "abx", 3},
        {"ab", -5, "xab", 1},
        {"ж", 1, "xж", 1},   // inside the two bytes of ж: moved to its start
        {"aж", 3, "aжx", 4},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        int position = c.position;
        EXPECT_EQ(v.Validate(text, position, U'x'), U'x');
        EXPECT_EQ(text, c.after) << c.text << " at " << c.position;
        EXPECT_EQ(position, c.caret) << c.text << " at " << c.position;
    }
}

TEST(CustomInputValidation, FiltersTypedAndPastedTextInTheField) {
    Engine::Scene scene;
    auto& field = scene.CreateObject("Name").AddComponent<Engine::InputField>();
    CustomInputValidation v;
    field.validator = &v;
    field.characterLimit = 16;
    scene.Boot();
    field.TypeCharacter(U'a');
    field.TypeCharacter(U' ');
    field.TypeCharacter(U'b');
    EXPECT_EQ(field.text(), "ab");
    field.SetText("");
    field.TypeText("Anna_42 <b>-x.y</b>Ёж");
    // The pasted text is filtered character by character, not refused as a whole: the space,
    // brackets, dash, dot and slash drop out, and the letters inside the tags stay.
    EXPECT_EQ(field.text(), "Anna_42bxybЁж");
    field.TypeText("ZZZZZZZZZZ");
    // Thirteen characters are already in the field, so three of the ten Z fit. Counting bytes
    // would stop earlier, because Ё and ж take two each.
    EXPECT_EQ(field.text(), "Anna_42bxybЁжZZZ") << "capped at sixteen code points";
}

}  // namespace
