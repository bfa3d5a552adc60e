// The typing pieces of the game scene, as typebattle builds them, on the shipped assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "App/GameApp.h"
#include "App/TypingUiAssembly.h"
#include "Engine/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "FrameDriver.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/PaintedKeyboard.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/TypingContext.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardToggle.h"
#include "../Engine/StorageTestDir.h"

namespace {

using Assets::Scripts::Enum::LanguagesEnum;
using Wordloom::VirtualKeyboardKey;

// Builds the whole game headless from the real assets in a fresh data folder, then checks the
// typing pieces: which keyboard layout shows, where the keys and the strip lie on the screen, how
// a click becomes typed text, and how readable the strip is. SetUp fills in the services before it
// assembles the scene and runs one frame, so each case starts from a game already under way.
// Members are destroyed in reverse order, so the temporary folder and the typing context outlive
// the driver that owns the scene. Cases reach components through Only and KeysOf rather than by
// object name.
struct TypingUiFixture : ::testing::Test {
    StorageTest::TempDir dir;
    Wordloom::ScopedTypingContext typing;
    App::GameServices services;
    TestSupport::FrameDriver driver;
    Engine::LogCapture log;
    App::GameFlowObjects flow;

    void SetUp() override {
        services.assetsDir = TB_ASSETS_DIR;
        services.headless = true;
        services.userDataDir = dir / "data";
        services.userConfigDir = dir / "config";
        flow = App::AssembleGame(*driver.scene, services);
        driver.Step();
    }
    // Doubles as a check that the scene was assembled once: a second component of type T fails the
    // case even when the case itself is about something else.
    template <class T>
    T& Only() {
        const auto all = driver.scene->FindAll<T>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    Engine::Canvas& KeyboardCanvas() { return *Only<Assets::Scripts::PaintedKeyboard>()._keyboardCanvas; }
    // Picks the keys by ancestry from all those in the scene, because both layouts feed one
    // VirtualKeyboard and a key alone does not tell which layout it is in.
    std::vector<VirtualKeyboardKey*> KeysOf(Engine::GameObject& layout) {
        std::vector<VirtualKeyboardKey*> keys;
        for (auto* key : driver.scene->FindAll<VirtualKeyboardKey>(true))
            if (key->transform().IsChildOf(layout.transform())) keys.push_back(key);
        return keys;
    }
};

TEST_F(TypingUiFixture, OneKeyboardOverBothLayoutsShowingTheOneOfTheLanguage) {
    auto& keyboard = Only<Wordloom::VirtualKeyboard>();
    auto& painted = Only<Assets::Scripts::PaintedKeyboard>();
    EXPECT_EQ(driver.scene->FindFirst<Wordloom::VirtualKeyboardToggle>(true), nullptr);
    // The sum shows that the one keyboard took in the keys of both layouts, including the layout
    // that is hidden at the moment.
    EXPECT_EQ(keyboard.Keys().size(), KeysOf(*painted._russianKeyboard).size() + KeysOf(*painted._englishKeyboard).size());
    // The keyboard starts hidden; it takes EnableKeyboard, as in the click case below, to show it.
    EXPECT_FALSE(KeyboardCanvas().enabled());
    // What the modes are handed.
    EXPECT_EQ(flow.typingUi.keyboard, &keyboard);
    EXPECT_EQ(flow.typingUi.paintedKeyboard, &painted);
    EXPECT_EQ(flow.typingUi.stripSequence, Only<Wordloom::InputSequenceDisplay>()._sequence);

    auto& localization = Only<Assets::Scripts::Managers::LocalizationManager>();
    // Going to Russian and then to English makes at least one real switch whatever the starting
    // language, and each step checks that the other layout went off.
    for (const LanguagesEnum language : {LanguagesEnum::Russian, LanguagesEnum::English}) {
        localization.ChangeLanguage(language);
        EXPECT_EQ(painted._russianKeyboard->activeSelf(), language == LanguagesEnum::Russian);
        EXPECT_EQ(painted._englishKeyboard->activeSelf(), language == LanguagesEnum::English);
    }
}

TEST_F(TypingUiFixture, EveryKeyFitsTheKeyboardAreaWithoutOverlapAt1280x720And800x600) {
    auto& painted = Only<Assets::Scripts::PaintedKeyboard>();
    for (const Engine::Vector2 screen : {Engine::Vector2{1280, 720}, Engine::Vector2{800, 600}}) {
        KeyboardCanvas().screenSize = screen;
        // Screen y grows upwards from the bottom edge, so the keyboard area runs from 0 to this
        // height and the strip begins where it ends.
        const float top = screen.y * App::kKeyboardShare;
        // Both layouts are measured, also the one the language hides, since a change of language
        // must not bring up keys that do not fit.
        for (Engine::GameObject* layout : {painted._russianKeyboard, painted._englishKeyboard}) {
            const auto keys = KeysOf(*layout);
            ASSERT_GT(keys.size(), 30u);
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const auto* a = keys[i]->gameObject().GetComponent<Engine::RectTransform>();
                const Engine::Vector2 lo = a->ScreenMin(), hi = a->ScreenMax();
                const std::string name = keys[i]->gameObject().name + " at " + std::to_string(int(screen.x));
                // The slack of 1e-3 absorbs float rounding in the layout sums; without it a key
                // lying exactly on the gap could fail.
                EXPECT_GE(lo.x, App::kKeyGap - 1e-3f) << name;
                EXPECT_GE(lo.y, App::kKeyGap - 1e-3f) << name;
                EXPECT_LE(hi.x, screen.x - App::kKeyGap + 1e-3f) << name;
                EXPECT_LE(hi.y, top - App::kKeyGap + 1e-3f) << name;
                EXPECT_GE(hi.y - lo.y, 40) << name;  // room for a 28 px caption
                // Starting at i + 1 compares each pair once and keeps a key from being compared
                // with itself.
                for (std::size_t j = i + 1; j < keys.size(); ++j) {
                    const auto* b = keys[j]->gameObject().GetComponent<Engine::RectTransform>();
                    // Two keys are apart when a full gap separates them on at least one of four
                    // sides. If one ends at x = 100, a neighbour in its row must start at 100 +
                    // kKeyGap or later.
                    const bool apart = b->ScreenMin().x >= hi.x + App::kKeyGap - 1e-3f ||
                                       lo.x >= b->ScreenMax().x + App::kKeyGap - 1e-3f ||
                                       b->ScreenMin().y >= hi.y + App::kKeyGap - 1e-3f ||
                                       lo.y >= b->ScreenMax().y + App::kKeyGap - 1e-3f;
                    EXPECT_TRUE(apart) << name << " and " << keys[j]->gameObject().name;
                }
            }
        }
    }
}

TEST_F(TypingUiFixture, AClickedKeyTypesIntoTheStripWhichSitsAboveTheKeyboard) {
    auto& painted = Only<Assets::Scripts::PaintedKeyboard>();
    auto& display = Only<Wordloom::InputSequenceDisplay>();
    Wordloom::InputSequence& strip = *display._sequence;
    // The language must be set before the click, because the loop below looks for the h among the
    // English keys.
    Only<Assets::Scripts::Managers::LocalizationManager>().ChangeLanguage(LanguagesEnum::English);
    painted.EnableKeyboard(true);
    // The strip needs its text, its registration and its selection as target before the click, or
    // the typed h would have no sequence to advance.
    strip.TextToInput(u"hi");
    Wordloom::InputSequenceManager::RegisterSequence(strip);
    Wordloom::InputSequenceManager::TargetSequence(strip);
    driver.Step();  // a click comes between frames, as from the window: it is typed in the next one

    for (auto* key : KeysOf(*painted._englishKeyboard)) {
        if (key->Input() == u"h") {
            EXPECT_TRUE(key->gameObject().GetComponent<Engine::Button>()->Click());
        }
    }
    driver.Step();
    EXPECT_EQ(strip.Progress(), 1);
    EXPECT_EQ(display._text->text(), display.NormalMarkup(u"hi", 1));
    EXPECT_EQ(display._text->fontSize, App::kStripFontSize);

    const auto* stripRect = strip.gameObject().GetComponent<Engine::RectTransform>();
    // Nothing here sets a screen size, so the canvas is expected at its default height of 720; the
    // strip's lower edge meets the top of the keyboard area.
    EXPECT_FLOAT_EQ(stripRect->ScreenMin().y, 720 * App::kKeyboardShare);
    EXPECT_FLOAT_EQ(stripRect->ScreenMax().y - stripRect->ScreenMin().y, App::kStripHeight);
}

// The strip must be readable without telling colours apart: the typed part keeps 4.5:1 against the strip even
// where a white world shows through it, and a mistaken character is underlined as well as coloured.
TEST_F(TypingUiFixture, TheStripsTypedPartIsReadableAndAMistakeIsMarkedBeyondColour) {
    auto& display = Only<Wordloom::InputSequenceDisplay>();
    auto luminance = [](Engine::Color c) {
        // Undoes the sRGB curve, as the WCAG definition of relative luminance asks: contrast is
        // worked out on linear light, not on stored channel values.
        auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const Engine::Color strip = display.gameObject().GetComponent<Engine::Image>()->color;
    auto over = [&](Engine::Color world) {
        // Ordinary alpha blending of the strip over the world. With an alpha of 0.8 a white world
        // would add 0.2 to each channel.
        return Engine::Color{strip.r * strip.a + world.r * (1 - strip.a), strip.g * strip.a + world.g * (1 - strip.a),
                             strip.b * strip.a + world.b * (1 - strip.a), 1};
    };
    // White and black are the two extremes of what can lie behind the strip, so any other world
    // gives a background between these two.
    for (const Engine::Color world : {Engine::Color::White(), Engine::Color::Black()}) {
        const float back = luminance(over(world)), text = luminance(display._completedColor);
        // The WCAG ratio, lighter over darker, each raised by 0.05. White on black gives 1.05 /
        // 0.05 = 21, and equal colours give 1.
        EXPECT_GE((std::max(back, text) + 0.05f) / (std::min(back, text) + 0.05f), 4.5f);
    }
    EXPECT_NE(display._completedColor, display._remainingColor);
    EXPECT_NE(display.MistakeMarkup(u"hi", 1).find("<u>"), std::string::npos) << display.MistakeMarkup(u"hi", 1);
    EXPECT_EQ(display.NormalMarkup(u"hi", 1).find("<u>"), std::string::npos);
}

}  // namespace
