/*
 * Builds keyboard layouts from JSON and checks the resulting keys, layers and widths, as well as
 * the field named when a layout is refused. Parse supplies the surrounding document, so a test
 * writes just the Layouts array. The shipped file is read through FromFile and must offer each
 * listed character of both languages.
 */
#include "Scripts/Helpers/DataServices/KeyboardLayouts.h"

#include <gtest/gtest.h>

#include "Engine/Log.h"
#include "Scripts/Helpers/DataServices/JsonReader.h"

namespace {

using Assets::Scripts::Enum::LanguagesEnum;
using Assets::Scripts::Helpers::DataServices::JsonReader;
using Assets::Scripts::Helpers::DataServices::KeyboardLayouts;
using Wordloom::VirtualKeyboardLayer;

// Malformed input throws Engine::FatalError out of this call, and the name Keyboard.json given
// here is the one the failure test looks for.
KeyboardLayouts Parse(const std::string& layouts) {
    return KeyboardLayouts::Read(
        JsonReader("Keyboard.json", nlohmann::json::parse(R"({"ClickClips": ["c"], "Layouts": )" + layouts + "}")));
}

TEST(KeyboardLayouts, TheShippedLayoutsTypeEveryCharacterOfTheTexts) {
    const KeyboardLayouts layouts = KeyboardLayouts::FromFile(std::filesystem::path(TB_ASSETS_DIR) / "Keyboard.json");
    struct Case {
        LanguagesEnum language;
        std::u16string letters;
    };
    const Case cases[] = {{LanguagesEnum::Russian, u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя ,.-!"},
                          {LanguagesEnum::English, u"abcdefghijklmnopqrstuvwxyz ,.-!"}};
    for (const Case& c : cases) {
        const auto* layout = layouts.Find(c.language);
        // Stops the test before a null layout is dereferenced below.
        ASSERT_NE(layout, nullptr);
        for (const char16_t letter : c.letters) {
            // Just the first layer is searched, so a character reachable only after a layer switch
            // counts as not found. Each listed character is one UTF-16 unit, which is why a string
            // of length one can be compared with Input().
            bool found = false;
            for (const auto& row : layout->rows)
                for (const auto& key : row.keys)
                    found = found || (!key.layers.empty() && key.layers[0].Input() == std::u16string(1, letter));
            EXPECT_TRUE(found) << static_cast<int>(letter);
        }
    }
}

TEST(KeyboardLayouts, LettersAndKeysBecomeValidatedContents) {
    const KeyboardLayouts layouts = Parse(R"([{"Language": "English", "Rows": [{"Items": [
        {"Letters": ["ab", "AB"], "NextLayers": ["First", "First"]},
        {"Key": "Enter", "Width": 2, "Layers": [{"Input": "\\n", "Display": "", "NextLayer": "Second", "Hide": false}]}
    ]}]}])");
    const auto& row = layouts.layouts.at(0).rows.at(0);
    // Letters holds one string per layer and the position picks the key: "ab" and "AB" make two
    // keys, the second with "b" on layer 0 and "B" on layer 1. Enter is the third key.
    ASSERT_EQ(row.keys.size(), 3u);
    EXPECT_EQ(row.keys[1].layers[1].Input(), u"B");
    EXPECT_EQ(row.keys[1].layers[1].KeyDisplay(), u"B");
    // JSON decodes the doubled backslash to a backslash and an n, and reading the layout then
    // turns those two characters into one line break.
    EXPECT_EQ(row.keys[2].layers[0].Input(), u"\n");
    EXPECT_EQ(row.keys[2].layers[0].NextLayer(), VirtualKeyboardLayer::Second);
    // Two letter keys of width 1 plus the Enter key's 2 give 4.
    EXPECT_FLOAT_EQ(row.Width(), 4);
}

TEST(KeyboardLayouts, AMalformedLayoutNamesTheField) {
    struct Case {
        const char* layouts;
        const char* field;
    };
    // The first case has two letters on one layer and one on the next, so the shorter string is
    // blamed. For a repeated language the second entry is blamed, hence Layouts[1].
    const Case cases[] = {
        {R"([{"Language": "English", "Rows": [{"Items": [{"Letters": ["ab", "A"], "NextLayers": ["First", "First"]}]}]}])",
         "Letters[1]"},
        {R"([{"Language": "English", "Rows": [{"Items": [{"Letters": ["a"], "NextLayers": ["Fourth"]}]}]}])", "NextLayers[0]"},
        {R"([{"Language": "English", "Rows": [{"Items": [{"Key": "K", "Width": 0, "Layers": []}]}]}])", "Width"},
        {R"([{"Language": "English", "Rows": [{"Items": [{"Letters": ["a", "b", "c", "d"], "NextLayers": ["First", "First", "First", "First"]}]}]}])",
         "Letters"},
        {R"([{"Language": "English", "Rows": [{"Items": [{"Other": 1}]}]}])", "Items[0]"},
        {R"([{"Language": "English", "Rows": []}])", "Rows"},
        {R"([{"Language": "English", "Rows": [{"Items": [{"Letters": ["a"], "NextLayers": ["First"]}]}]},
            {"Language": "English", "Rows": [{"Items": [{"Letters": ["a"], "NextLayers": ["First"]}]}]}])",
         "Layouts[1].Language"},
    };
    for (const Case& c : cases) {
        try {
            (void)Parse(c.layouts);
            // Without this line a layout that is wrongly accepted would pass unnoticed, because
            // the checks sit in the catch block.
            ADD_FAILURE() << "accepted: " << c.layouts;
        } catch (const Engine::FatalError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Keyboard.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

}  // namespace
