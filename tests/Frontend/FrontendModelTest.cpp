// The window's pure parts: markup runs, layout to pixels, key meanings, gathered input, UI event delivery.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Text/Utf.h"

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"
#include "Frontend/InputGatherer.h"
#include "Frontend/KeyMap.h"
#include "Frontend/RichText.h"
#include "Frontend/TextRenderer.h"
#include "Frontend/UiEvents.h"
#include "Frontend/UiTree.h"
#include "Frontend/Viewport.h"
#include "Frontend/Window.h"

namespace {

using Engine::Color;
using Frontend::TextRun;

TEST(RichText, TagsBecomeRuns) {
    const Color base = Color::White();
    const Color red = Color::Red();
    const Color half{0, 1, 0, 128 / 255.0f};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base, false, 0}}},
        {"a<color=#FF0000>b</color>c", {{"a", base, false, 0}, {"b", red, false, 0}, {"c", base, false, 0}}},
        {"<color=#00FF0080>x</color>", {{"x", half, false, 0}}},
        {"<color=red>x<color=white>y</color>z</color>", {{"x", red, false, 0}, {"y", base, false, 0}, {"z", red, false, 0}}},
        {"<nobr>one two</nobr> three", {{"one two", base, true, 0}, {" three", base, false, 0}}},
        {"<mspace=0.5em>ab</mspace>", {{"ab", base, false, 20}}},
        {"<mspace=30>ab</mspace>", {{"ab", base, false, 30}}},
        {"a<u><color=red>b</color></u>c", {{"a", base, false, 0}, {"b", red, false, 0, true}, {"c", base, false, 0}}},
        {"</u>x", {{"</u>x", base, false, 0}}},
        // What is not a known tag is text, so a player's name can never hide itself or the rest.
        {"<b>x</b>", {{"<b>x</b>", base, false, 0}}},
        {"</color>x", {{"</color>x", base, false, 0}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", base, false, 0}}},
        {"a < b", {{"a < b", base, false, 0}}},
        {"<mspace=-3>x", {{"<mspace=-3>x", base, false, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Frontend::ParseRichText(c.text, base, 40), c.runs) << c.text;
    EXPECT_EQ(Frontend::ParseRichText("<color=red>x", base, 40, false),
              (std::vector<TextRun>{{"<color=red>x", base, false, 0}}));
}

TEST(RichText, ALineTooWideForItsColumnEndsInAnEllipsis) {
    // Ten pixels a code point (the ellipsis included).
    const auto measure = [](std::string_view text) {
        float w = 0;
        for (const unsigned char c : text) w += (c & 0xC0) != 0x80 ? 10.0f : 0.0f;
        return w;
    };
    const struct {
        const char* text;
        float width;
        const char* shown;
    } cases[] = {
        {"Anna", 40, "Anna"},
        {"Annabelle", 40, "Ann\u2026"},
        {"Ann belle", 50, "Ann\u2026"},  // no space before the ellipsis
        {"\u0416\u0443\u0440\u0430\u0432\u043b\u044c", 40, "\u0416\u0443\u0440\u2026"},  // cut at a whole code point
        {"two\nlines", 100, "two lines"},
        {"wide", 5, "\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(Frontend::FitLineWithEllipsis(c.text, c.width, measure), c.shown) << c.text;
    // A megabyte of name is measured no further than the longest line any column shows.
    int measured = 0;
    const std::string huge(1 << 20, 'x');
    const std::string shown = Frontend::FitLineWithEllipsis(huge, 100, [&](std::string_view t) {
        ++measured;
        return measure(t);
    });
    EXPECT_EQ(shown, std::string(9, 'x') + "\u2026");
    EXPECT_LT(measured, 12);
}

// The layout is designed for 1280x720, and the scale is the smaller of the two side ratios. For
// 800x600 these are 800/1280 = 0.625 and 600/720 = 0.833, so 0.625 wins, the width stays 1280 and
// the height grows to 600/0.625 = 960.
TEST(Viewport, ShorterSideScalesAndLongerSideGetsRoom) {
    const Frontend::Viewport v720 = Frontend::FitViewport(1280, 720);
    EXPECT_FLOAT_EQ(v720.scale, 1);
    const Frontend::Viewport v600 = Frontend::FitViewport(800, 600);
    EXPECT_FLOAT_EQ(v600.scale, 0.625f);
    EXPECT_FLOAT_EQ(v600.logicalSize.x, 1280);
    EXPECT_FLOAT_EQ(v600.logicalSize.y, 960);
    const Frontend::Viewport hidpi = Frontend::FitViewport(2560, 1440);
    EXPECT_FLOAT_EQ(hidpi.scale, 2);
    // Layout y grows upwards from the bottom; pixels grow downwards from the top.
    EXPECT_EQ(v600.ToPixels({0, 0}, {160, 80}), (Frontend::PixelRect{0, 550, 100, 50}));
    // Pixel (100, 550) is the top right corner of the rectangle above, so it must come back as its
    // max: 100/0.625 = 160 across, and (600 - 550)/0.625 = 80 up from the bottom.
    const Engine::Vector2 back = v600.ToLogical(100, 550);
    EXPECT_FLOAT_EQ(back.x, 160);
    EXPECT_FLOAT_EQ(back.y, 80);
}

TEST(KeyMap, KeysMeanWhatThePlayerExpects) {
    EXPECT_EQ(Frontend::EngineKeyOf(SDLK_TAB), Engine::KeyCode::Tab);
    EXPECT_EQ(Frontend::EngineKeyOf(SDLK_KP_ENTER), Engine::KeyCode::Return);
    // A letter has no engine key. The gatherer tests below bring letters in through Text instead,
    // as typed characters.
    EXPECT_EQ(Frontend::EngineKeyOf(SDLK_a), std::nullopt);
    EXPECT_EQ(Frontend::UiKeyOf(SDLK_RETURN), Frontend::UiKey::Submit);
    EXPECT_EQ(Frontend::UiKeyOf(SDLK_ESCAPE), Frontend::UiKey::Cancel);
    EXPECT_EQ(Frontend::UiKeyOf(SDLK_BACKSPACE), Frontend::UiKey::Backspace);
    EXPECT_EQ(Frontend::UiKeyOf(SDLK_SPACE), std::nullopt);
    EXPECT_TRUE(Frontend::IsFullscreenToggle(SDLK_F11, 0));
    EXPECT_TRUE(Frontend::IsFullscreenToggle(SDLK_RETURN, KMOD_LALT));
    // Return by itself must stay free for Submit, so it toggles fullscreen only together with Alt.
    EXPECT_FALSE(Frontend::IsFullscreenToggle(SDLK_RETURN, 0));
}

// SDL's default renderer is OpenGL, which without a graphics card is a software rasteriser: the window then
// takes SDL's own software renderer, unless the player named one. The display is asked only when it must be.
TEST(RendererChoice, SoftwareWhereOpenGlWouldDrawOnTheProcessor) {
    struct Case {
        const char* hint;
        bool device;
        const char* gl;  // what the probe finds
        bool software, probed;
    } cases[] = {
        {nullptr, false, "", true, false},
        {nullptr, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
        {nullptr, true, "softpipe", true, true},
        {"", true, "Software Rasterizer (swrast)", true, true},
        {nullptr, true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false, true},
        {nullptr, true, "", false, true},  // the display could not tell: SDL chooses
        {"opengl", false, "", false, false},
        {"opengl", true, "llvmpipe", false, false},
        {"software", true, "AMD Radeon", true, false},
        {"SOFTWARE", true, "", true, false},
    };
    for (const Case& c : cases) {
        bool probed = false;
        const bool software = Frontend::DrawInSoftware(c.hint, c.device, [&] {
            probed = true;
            return std::string(c.gl);
        });
        const std::string where = std::string(c.hint ? c.hint : "(no hint)") + ", " + (c.device ? "device" : "no device") + ", " + c.gl;
        EXPECT_EQ(software, c.software) << where;
        EXPECT_EQ(probed, c.probed) << where;
    }
}

// While the picture changes the loop keeps the frame rate; a picture that has stood still for a few frames
// sleeps in the event queue for a tenth of a second at most (the first change after it is at the full rate).
TEST(FrameWait, FullRateWhileThePictureChangesEventsOrATenthWhenStill) {
    struct Case {
        int unchanged, fps;
        double seconds;
        bool untilEvent;
    } cases[] = {
        {0, 60, 1.0 / 60, false},
        {Frontend::kStillFrames - 1, 60, 1.0 / 60, false},
        {0, 30, 1.0 / 30, false},
        {Frontend::kStillFrames, 60, Frontend::kIdleSeconds, true},
        {1000, 60, Frontend::kIdleSeconds, true},
        {0, 0, 0, false},         // vertical sync paces a presented frame
        {1, 0, 1.0 / 60, false},  // an unchanged one is not presented, so it does not
        {Frontend::kStillFrames, 0, Frontend::kIdleSeconds, true},
    };
    for (const Case& c : cases) {
        const Frontend::FrameWait wait = Frontend::NextFrameWait(c.unchanged, c.fps);
        EXPECT_DOUBLE_EQ(wait.seconds, c.seconds) << c.unchanged << " unchanged at " << c.fps;
        EXPECT_EQ(wait.untilEvent, c.untilEvent) << c.unchanged << " unchanged at " << c.fps;
    }
}

TEST(InputGatherer, TypedTextIsUtf16InTypingOrder) {
    Frontend::InputGatherer g;
    g.Text("при");
    g.Text("\xF0\x9F\x98\x80!");  // an emoji outside the Basic Multilingual Plane: two code units
    Engine::InputSnapshot frame;
    g.PollInto(frame, true);
    // The count is in UTF-16 code units: three Cyrillic letters, two surrogates for the emoji and
    // one exclamation mark make 6.
    EXPECT_EQ(frame.typedText, u"при\U0001F600!");
    EXPECT_EQ(frame.typedText.size(), 6u);
    // The UI side gets the same typing as UTF-8, and polling for the game beforehand does not use
    // it up.
    EXPECT_EQ(g.TakeUi().text, "при\xF0\x9F\x98\x80!");
    Engine::InputSnapshot next;
    g.PollInto(next, true);
    EXPECT_TRUE(next.typedText.empty());  // each character is typed in one frame only
}

TEST(InputGatherer, FieldTextAndKeysAndFocus) {
    Frontend::InputGatherer g;
    g.Text("a");
    g.KeyDown(SDLK_TAB, false);
    g.KeyDown(SDLK_RETURN, false);
    g.KeyDown(SDLK_RETURN, true);      // auto-repeat does not press again
    g.KeyDown(SDLK_BACKSPACE, false);
    g.KeyDown(SDLK_BACKSPACE, true);   // ...but keeps erasing
    Engine::InputSnapshot frame;
    g.PollInto(frame, false);          // a field has the focus: the game gets no text
    EXPECT_TRUE(frame.typedText.empty());
    EXPECT_TRUE(frame.keysHeld.test(static_cast<unsigned>(Engine::KeyCode::Tab)));
    EXPECT_TRUE(frame.keysDown.test(static_cast<unsigned>(Engine::KeyCode::Return)));
    EXPECT_TRUE(frame.anyKeyDown);
    EXPECT_TRUE(frame.anyKeyHeld);
    const Frontend::UiFrameInput ui = g.TakeUi();
    EXPECT_EQ(ui.keys, (std::vector<Frontend::UiKey>{Frontend::UiKey::Submit, Frontend::UiKey::Backspace, Frontend::UiKey::Backspace}));

    g.PointerButton(true, {10, 20});
    g.FocusLost();  // the window loses the keyboard with the button held: nothing stays held
    Engine::InputSnapshot after;
    g.PollInto(after, true);
    EXPECT_FALSE(after.keysHeld.any());
    EXPECT_FALSE(after.keysDown.any());  // went down in the frame before
    EXPECT_FALSE(after.anyKeyHeld);
    EXPECT_TRUE(after.pointerDown);
    EXPECT_TRUE(after.pointerUp);
}

// A screen-covering canvas with widgets placed by their centre, stepped with scripted pointer frames.
class UiEventsTest : public ::testing::Test {
protected:
    // Leaves the scene unbooted, so that each test can add its widgets first and then call Boot
    // itself.
    void SetUp() override {
        d.scene->AddSystem(events);
        auto& ui = d.scene->CreateObject("UI");
        ui.AddComponent<Engine::UiSelection>();
        canvas = &Canvas("Panel", 0);
    }
    // The system is a member declared after the driver and is therefore destroyed before it, so it
    // has to leave the scene while both still exist.
    void TearDown() override { d.scene->RemoveSystem(events); }

    Engine::GameObject& Canvas(const char* name, int order) {
        auto& go = d.scene->CreateObject(name);
        auto& c = go.AddComponent<Engine::Canvas>();
        // No window is open here to set the size, so it is fixed by hand. Pointer positions in
        // these tests are in the same units, measured from the bottom left.
        c.screenSize = {1280, 720};
        c.sortingOrder = order;
        return go;
    }
    static Engine::GameObject& Place(Engine::GameObject& go, Engine::Vector2 centre, Engine::Vector2 size) {
        auto& r = go.AddComponent<Engine::RectTransform>();
        // Both anchors sit on the parent's bottom left corner and so add no size of their own. The
        // position is then counted from that corner, and sizeDelta is the full size: centre {300,
        // 300} with size {200, 64} covers x 200 to 400 and y 268 to 332.
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        return go;
    }
    Engine::Button& Button(Engine::GameObject& parent, Engine::Vector2 centre, int& clicks,
                           Engine::ButtonRole role = Engine::ButtonRole::Normal) {
        auto& go = Place(d.scene->CreateObject("Button", &parent.transform()), centre, {200, 64});
        go.AddComponent<Engine::Image>();
        auto& b = go.AddComponent<Engine::Button>();
        b.role = role;
        // The counter is captured by reference and is a local of the test body, while the button
        // lives on until the scene goes. No click may be delivered after the body has returned.
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Plays exactly one frame. The down and up flags mark a change in that frame, while held is
    // the state during it, so a press needs down and held together.
    void Pointer(Engine::Vector2 p, bool down, bool up, bool held) {
        Engine::InputSnapshot s;
        s.pointerPosition = p;
        s.pointerDown = down;
        s.pointerUp = up;
        s.pointerHeld = held;
        d.input.Queue(s);
        d.Step();
    }
    // Takes two frames, since press and release are delivered in separate steps at the same point.
    void Click(Engine::Vector2 p) {
        Pointer(p, true, false, true);
        Pointer(p, false, true, false);
    }
    void Keys(std::vector<Frontend::UiKey> keys, std::string text = {}) {
        // Hands keys and text straight to the event system, without an InputGatherer. It must come
        // before the step that delivers them.
        events.SetFrameInput({0, std::move(keys), std::move(text)});
        d.Step();
    }

    TestSupport::FrameDriver d;
    Frontend::UiEventSystem events;
    // Points at an object owned by the scene, and is set anew by SetUp for each test.
    Engine::GameObject* canvas = nullptr;
};

TEST_F(UiEventsTest, PressAndReleaseOnTheSameButtonClicks) {
    int clicks = 0;
    Button(*canvas, {300, 300}, clicks);
    d.scene->Boot();
    // Off the centre on purpose: {310, 290} is still within x 200 to 400 and y 268 to 332.
    Click({310, 290});
    EXPECT_EQ(clicks, 1);
    Pointer({300, 300}, true, false, true);
    Pointer({900, 600}, false, true, false);  // released elsewhere: no click
    EXPECT_EQ(clicks, 1);
    // A frame with no button pressed or held: hovering depends on the position alone.
    Pointer({300, 300}, false, false, false);
    EXPECT_NE(events.Hovered(), nullptr);
}

TEST_F(UiEventsTest, ACardOnTopBlocksTheButtonBelow) {
    int below = 0, onTop = 0;
    Button(*canvas, {300, 300}, below);
    auto& popUp = Canvas("PopUp", 1);
    // The card covers x 100 to 500 and y 150 to 450, which hides the whole lower button. It has an
    // image but nothing to click, and still has to stop the pointer.
    Place(d.scene->CreateObject("Card", &popUp.transform()), {300, 300}, {400, 300}).AddComponent<Engine::Image>();
    Button(popUp, {300, 200}, onTop);
    d.scene->Boot();
    Click({300, 300});
    EXPECT_EQ(below, 0);
    // This button lies inside the card's area on the same canvas. Being created after the card, it
    // is in front of it and takes the click.
    Click({300, 200});
    EXPECT_EQ(onTop, 1);
}

TEST_F(UiEventsTest, ReturnAndEscapeActOnTheTopCanvasOnly) {
    int play = 0, close = 0, back = 0;
    Button(*canvas, {300, 300}, play, Engine::ButtonRole::Submit);
    Button(*canvas, {300, 100}, back, Engine::ButtonRole::Cancel);
    auto& popUp = Canvas("PopUp", 1);
    Button(popUp, {300, 500}, close, Engine::ButtonRole::Close);
    d.scene->Boot();
    Keys({Frontend::UiKey::Submit});
    Keys({Frontend::UiKey::Cancel});
    // A Close button answers both keys, hence two clicks from one Submit and one Cancel. The
    // Submit and Cancel buttons on the canvas below get neither.
    EXPECT_EQ(close, 2);
    EXPECT_EQ(play, 0);
    EXPECT_EQ(back, 0);
    // Disabling the canvas is enough to make the one below the top canvas again; the pop-up's
    // object stays in the scene.
    popUp.GetComponent<Engine::Canvas>()->SetEnabled(false);
    // Both keys arrive in the same frame, and each has to reach its own button.
    Keys({Frontend::UiKey::Submit, Frontend::UiKey::Cancel});
    EXPECT_EQ(play, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(UiEventsTest, TogglesSlidersAndFields) {
    auto& t = Place(d.scene->CreateObject("Toggle", &canvas->transform()), {100, 100}, {100, 50}).AddComponent<Engine::Toggle>();
    // Centre 600 and width 400 put the track at x 400 to 800, so a pointer at 500 means (500 -
    // 400)/400 = 0.25.
    auto& s = Place(d.scene->CreateObject("Slider", &canvas->transform()), {600, 100}, {400, 40}).AddComponent<Engine::Slider>();
    auto& f = Place(d.scene->CreateObject("Field", &canvas->transform()), {600, 400}, {400, 64}).AddComponent<Engine::InputField>();
    std::string ended;
    f.onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    d.scene->Boot();
    Click({100, 100});
    EXPECT_TRUE(t.isOn());
    Pointer({500, 100}, true, false, true);   // a quarter of the way along
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    Pointer({800, 100}, false, false, true);  // follows the held pointer, clamped
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    // Ends the drag before the next press starts on another widget.
    Pointer({800, 100}, false, true, false);
    Click({600, 400});
    // An assertion that stops the test, because all the typing below depends on this field having
    // the focus.
    ASSERT_EQ(events.Focused(), &f);
    EXPECT_TRUE(events.TextGoesToField());
    Keys({}, "abc");
    Keys({Frontend::UiKey::Backspace});
    EXPECT_EQ(f.text(), "ab");
    Keys({Frontend::UiKey::Submit});  // Return ends the edit
    EXPECT_EQ(ended, "ab");
    EXPECT_EQ(events.Focused(), nullptr);
}

TEST_F(UiEventsTest, TheCanvasIndexFollowsCanvasesMadeAndDestroyedInPlay) {
    d.scene->Boot();
    // One index is kept across all the changes below, so it has to notice them itself; a fresh
    // index for each query would prove nothing.
    Frontend::CanvasIndex index;
    EXPECT_EQ(index.RootsInDrawOrder(*d.scene).size(), 1u);
    auto& later = d.scene->Instantiate([&](Engine::Scene&) -> Engine::GameObject& { return Canvas("Later", -1); });
    auto roots = index.RootsInDrawOrder(*d.scene);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(&roots[0]->gameObject(), &later);  // drawn first: the lower sorting order
    d.scene->Destroy(later);
    d.Step();
    // One destroyed and one made at once leave the count as it was; the index still sees both changes.
    auto& other = d.scene->Instantiate([&](Engine::Scene&) -> Engine::GameObject& { return Canvas("Other", 5); });
    // From here on the fixture's canvas pointer refers to a destroyed object and must not be used
    // again in this test.
    d.scene->Destroy(*canvas);
    d.Step();
    roots = index.RootsInDrawOrder(*d.scene);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(&roots[0]->gameObject(), &other);
}

// Counts the pointer presses and releases its object receives.
struct TapProbe : Engine::Component {
    int downs = 0, ups = 0;
    void OnPointerDown(const Engine::PointerEvent&) override { ++downs; }
    void OnPointerUp(const Engine::PointerEvent&) override { ++ups; }
    [[nodiscard]] bool HandlesPointer() const override { return true; }
};

// A press on a card goes up to the first parent that handles pointer events (a scroll view's trigger), and no
// further; the card's own button still clicks.
TEST_F(UiEventsTest, PressAndReleaseGoUpTheParentsToTheFirstHandler) {
    auto& outer = Place(d.scene->CreateObject("Outer", &canvas->transform()), {640, 360}, {1280, 720});
    auto& outerProbe = outer.AddComponent<TapProbe>();
    auto& view = Place(d.scene->CreateObject("View", &outer.transform()), {640, 360}, {800, 400});
    auto& viewProbe = view.AddComponent<TapProbe>();
    auto& page = Place(d.scene->CreateObject("Page", &view.transform()), {400, 200}, {800, 400});  // from the parent's corner
    int clicks = 0;
    Button(page, {400, 200}, clicks);
    d.scene->Boot();
    Click({640, 360});
    EXPECT_EQ(viewProbe.downs, 1);
    EXPECT_EQ(viewProbe.ups, 1);
    EXPECT_EQ(outerProbe.downs, 0);
    EXPECT_EQ(clicks, 1);
    // A handler turned off passes the press on to the next one up.
    viewProbe.SetEnabled(false);
    Click({640, 360});
    EXPECT_EQ(outerProbe.downs, 1);
    EXPECT_EQ(outerProbe.ups, 1);
    EXPECT_EQ(viewProbe.downs, 1);
}

TEST_F(UiEventsTest, ATapWhereNoUiIsHitsTheWorldObjectUnderIt) {
    Engine::PhysicsWorld physics(*d.scene);
    auto& cam = d.scene->CreateObject("Camera");
    cam.tag = std::string(Engine::Camera::kMainCameraTag);
    // The target keeps its default place at the origin, so the camera stands 10 units in front of
    // it and the middle of the 1280x720 screen looks straight at it.
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Engine::Camera>();
    auto& target = d.scene->CreateObject("Target");
    target.AddComponent<Engine::BoxCollider>();
    auto& probe = target.AddComponent<TapProbe>();
    int clicks = 0;
    Button(*canvas, {100, 100}, clicks);
    d.scene->Boot();
    // The panel canvas spans the whole screen but has no widget at this point, so it lets the tap
    // through to the world.
    Click({640, 360});  // the screen's centre: straight at the target
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 1);
    Click({1200, 700});  // nothing there
    Click({100, 100});   // the UI takes it
    // Still one press after two more clicks: the first of them met no collider, and the second was
    // taken by the button before it could reach the world.
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(clicks, 1);
}

// Every flag the settings offer is drawn as one picture: after its first code point each one stays in the emoji
// (a flag's second regional letter, or what a joiner joins: the pirate flag is a black flag, a joiner, a skull
// and a variation selector), so none falls apart into a plain black flag and a loose glyph.
TEST(TextRuns, EveryOfferedFlagIsOnePicture) {
    EXPECT_TRUE(Frontend::ContinuesEmoji(0x200D, 0x2620));  // the skull after the joiner
    EXPECT_FALSE(Frontend::ContinuesEmoji(0x1F3F4, 0x2620));  // a skull after a flag, with no joiner: a glyph of its own
    std::ifstream in(std::string(TB_ASSETS_DIR) + "/CountryFlags.json");
    const auto flags = nlohmann::json::parse(in).at("countries");
    ASSERT_EQ(flags.size(), 32u);
    for (const auto& entry : flags) {
        const std::u16string flag = Engine::Text::ToUtf16(entry.at("flag").get<std::string>());
        char32_t previous = 0;
        for (std::size_t i = 0; i < flag.size();) {
            const char32_t cp = Engine::Text::NextCodePoint(flag, i);
            if (previous != 0) {
                EXPECT_TRUE(cp >= 0x1F000 || Frontend::ContinuesEmoji(previous, cp)) << entry.at("country") << " U+" << std::hex << static_cast<unsigned>(cp);
            }
            previous = cp;
        }
    }
}

}  // namespace
