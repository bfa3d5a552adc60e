/*
 * Tests how input reaches the typing engine and how typed text is shown. A mode's publisher
 * announces that input opens or closes for a keyboard or for taps; the painted keyboard, the tap
 * handler and the typing strip react to it, while the device keyboard tests call their component
 * directly. Letters are injected into a typing context shared by the fixture, where a recorder
 * collects what the engine receives frame by frame. Work happens in frames, so a test sets its
 * wiring, steps the driver and then checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/GameObject.h"
#include "Engine/Localization/LocalizationTable.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/TouchKeyboard.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Helpers/InputServices/IInputPointer.h"
#include "Scripts/Helpers/InputServices/PointerInputHandler.h"
#include "Scripts/Helpers/InputServices/StripMistakeCross.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Engine/UI/Label.h"
#include "Scripts/Managers/InputTextManager.h"
#include "Scripts/Managers/LocalizationManager.h"
#include "Scripts/NativeKeyBoard.h"
#include "Scripts/NativeKeyboardCrutch.h"
#include "Scripts/PaintedKeyboard.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Util/TypingContext.h"

namespace {

using namespace Assets::Scripts;
using Data::InputData;
using Enum::InputEvent;
using Enum::InputSystem;
using Helpers::InputServices::IInputPointer;
using Helpers::InputServices::PointerInputHandler;

// Reads what the typing engine receives every frame (the first per-frame step of the scene).
class InputRecorder final : public Engine::Component {
public:
    // Grows over the whole test and is not cleared, so the expected strings include everything
    // typed earlier in the same test.
    std::u16string typed;
    void Update() override { typed += Wordloom::WLM_Input::ReceivedInputs(); }
};

// A typing mode's input publisher.
class ModeInput final : public Engine::Component, public Corvel::EventSystems::Publisher<InputData, InputEvent> {
public:
    // The input system matters for an opening, while the other events are sent with None.
    void Announce(InputEvent e, InputSystem type = InputSystem::None) {
        Packer args;
        args.Event = e;
        args.Sender.InputType = type;
        RaiseOnTriggered(args);
    }
};

// The order of the members matters: the scene must exist before the typing context is bound to it,
// and the context is released before the scene goes. The recorder and the mode are references to
// components that the scene owns.
class InputServicesTest : public ::testing::Test {
protected:
    TestSupport::FrameDriver driver;
    Wordloom::ScopedTypingContext context{driver.scene.get()};
    InputRecorder& recorder = driver.scene->CreateObject("recorder").AddComponent<InputRecorder>();
    ModeInput& mode = driver.scene->CreateObject("mode").AddComponent<ModeInput>();
};

// --- Painted keyboard ------------------------------------------------------------------------------------

class PaintedKeyboardTest : public InputServicesTest {
protected:
    // Wires the keyboard before any frame runs, so each test calls driver.Step() first to let the
    // components start. English is written to the preferences beforehand and is therefore the
    // language found at the start.
    void SetUp() override {
        ASSERT_TRUE(table.LoadFromString("Key,Russian,English\nHello,Привет,Hello\n", "test table"));
        localization._table = &table;
        localization._preferences = &prefs;
        localization._application = &application;
        prefs.SetInt(Managers::LocalizationManager::LANGUAGE_ID, static_cast<int>(Enum::LanguagesEnum::English));
        keyboard._keyboardCanvas = &canvas;
        keyboard._localizationManager = &localization;
        keyboard._russianKeyboard = &russian;
        keyboard._englishKeyboard = &english;
        keyboard._invokers = {&mode};
        // Begins hidden, so a visible canvas has to be the result of an announcement.
        canvas.SetEnabled(false);
    }
    Engine::LogCapture log;  // the table is given, not loaded from a folder
    Engine::LocalizationTable table;
    Engine::MemoryPreferenceStore prefs;
    Engine::FakeApplication application;
    Managers::LocalizationManager& localization =
        driver.scene->CreateObject("localization").AddComponent<Managers::LocalizationManager>();
    Engine::Canvas& canvas = driver.scene->CreateObject("canvas").AddComponent<Engine::Canvas>();
    Engine::GameObject& russian = driver.scene->CreateObject("russian");
    Engine::GameObject& english = driver.scene->CreateObject("english");
    PaintedKeyboard& keyboard = driver.scene->CreateObject("painted").AddComponent<PaintedKeyboard>();
};

// Visibility follows the latest opening or closing, not just the first.
TEST_F(PaintedKeyboardTest, ShownWhileAKeyboardModeHasItsInputOpen) {
    driver.Step();
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    EXPECT_TRUE(canvas.enabled());
    mode.Announce(InputEvent::OnInputAccepted);  // other announcements change nothing
    EXPECT_TRUE(canvas.enabled());
    mode.Announce(InputEvent::OnInputSystemClosed);
    EXPECT_FALSE(canvas.enabled());
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    // There is no closing between these two openings. A switch to tap input must hide the painted
    // keys by itself.
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Raycast);
    EXPECT_FALSE(canvas.enabled());
}

// Exactly one layout is active at a time, both at the start and after a change of language.
TEST_F(PaintedKeyboardTest, ShowsTheLayoutOfTheLanguageAndFollowsItsChanges) {
    driver.Step();
    EXPECT_TRUE(english.activeSelf());
    EXPECT_FALSE(russian.activeSelf());
    localization.ChangeLanguage(Enum::LanguagesEnum::Russian);
    EXPECT_TRUE(russian.activeSelf());
    EXPECT_FALSE(english.activeSelf());
    // Stepping a frame lets the destruction take effect. If the keyboard stayed subscribed to
    // language changes, the switch back to English would turn the Russian layout off.
    driver.scene->Destroy(keyboard);
    driver.Step();
    localization.ChangeLanguage(Enum::LanguagesEnum::English);  // the destroyed keyboard hears nothing
    EXPECT_TRUE(russian.activeSelf());
}

// --- Tap input -------------------------------------------------------------------------------------------

class LetterObject final : public Engine::Component, public IInputPointer {
public:
    char16_t letter = u'a';
    // Runs inside OnPointed, so a test can look at the state at the very moment the letter is told
    // of the tap.
    std::function<void()> onPointed;
    [[nodiscard]] char16_t Letter() const override { return letter; }
    void Letter(char16_t l) override { letter = l; }
    void OnPointed() override {
        if (onPointed) onPointed();
    }
};

// Sets up a real hit test: a main camera, a sphere ten units in front of it and a physics world.
// `physics` is declared last because it is built on the finished scene, and so it is released
// before the scene.
class TapTest : public InputServicesTest {
protected:
    void SetUp() override {
        auto& cameraObject = driver.scene->CreateObject("camera");
        // The tag marks this camera as the main one.
        cameraObject.tag = std::string(Engine::Camera::kMainCameraTag);
        cameraObject.AddComponent<Engine::Camera>();
        handler._invokers = {&mode};
        bubble.transform().SetPosition({0, 0, 10});
        bubble.AddComponent<Engine::SphereCollider>();
        // Boots at once, because the tests announce an opening before they step any frame, and the
        // handler has to be listening by then.
        driver.scene->Boot();
    }
    // The press lasts for one queued frame. The default point hits the sphere, while a point near
    // the corner such as {10, 10} misses it.
    void Tap(Engine::Vector2 at = {640, 360}) {
        Engine::InputSnapshot s;
        s.pointerDown = s.pointerHeld = true;
        s.pointerPosition = at;
        driver.input.Queue(s);
        driver.Step(2);  // the tap's letter is typed in the frame after the tap
    }
    PointerInputHandler& handler = driver.scene->CreateObject("tap").AddComponent<PointerInputHandler>();
    Engine::GameObject& bubble = driver.scene->CreateObject("bubble");
    LetterObject& letter = bubble.AddComponent<LetterObject>();
    Engine::PhysicsWorld physics{*driver.scene};
};

TEST_F(TapTest, ATapOnALetterTellsItFirstThenTypesTheLetter) {
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Raycast);
    // The starting "?" tells a callback that did not run from one that saw nothing pending. An
    // empty string means that the object was told before its letter was queued.
    std::u16string pendingWhenPointed = u"?";
    letter.onPointed = [&] { pendingWhenPointed = Wordloom::TypingContext::Current().characterSource._virtualInput; };
    Tap();
    EXPECT_EQ(pendingWhenPointed, u"");
    EXPECT_EQ(recorder.typed, u"a");

    letter.letter = u'\\';  // a lone backslash is typed as itself
    Tap();
    EXPECT_EQ(recorder.typed, u"a\\");
    Tap({10, 10});  // nothing there
    EXPECT_EQ(recorder.typed, u"a\\");
}

// Tries a tap before any opening, during a keyboard opening and after a closing. None of the three
// may type, although the sphere is hit each time.
TEST_F(TapTest, TapsCountOnlyWhileATapModeHasItsInputOpen) {
    Tap();
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    Tap();
    EXPECT_EQ(recorder.typed, u"");
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Raycast);
    EXPECT_TRUE(handler.IsHandlerActive());
    mode.Announce(InputEvent::OnInputSystemClosed);
    Tap();
    EXPECT_EQ(recorder.typed, u"");
}

TEST_F(TapTest, AHitWithoutALetterTypesNothing) {
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Raycast);
    // Removes just the letter component. The collider stays, so the tap still hits something but
    // finds no letter to type.
    driver.scene->Destroy(letter);
    driver.Step();
    Tap();
    EXPECT_EQ(recorder.typed, u"");
}

// --- Device keyboard ------------------------------------------------------------------------------------

class OpeningListener final : public Corvel::DI::InterfaceDependencyInjection<InputEvent, float> {
public:
    // Holds the number sent with each opening; other events are left out. The fake device gives
    // 300 and the desktop 0.
    std::vector<float> heights;
    void RequireUpdate(const Packer& args) override {
        if (args.Event == InputEvent::OnInputSystemOpened) heights.push_back(args.Sender);
    }
};

class DeviceKeyboardTest : public InputServicesTest {
protected:
    // The keyboard is wired but no frame is run yet, so a test can still swap the device before
    // the component wakes.
    void SetUp() override {
        native._keyboardOpener = &opener;
        native._touchKeyboard = &device;
        listener._invokers = {&native};
    }
    // Frames with the pointer held (or not), covering several fixed steps each second.
    void Frames(int n, bool held = true) {
        // A queued snapshot covers one frame, so holding the pointer for n frames takes n of them.
        for (int i = 0; i < n; ++i) {
            Engine::InputSnapshot s;
            s.pointerHeld = held;
            driver.input.Queue(s);
            driver.Step();
        }
    }
    Engine::FakeTouchKeyboard device;
    Engine::Button& opener = driver.scene->CreateObject("opener").AddComponent<Engine::Button>();
    NativeKeyBoard& native = driver.scene->CreateObject("native").AddComponent<NativeKeyBoard>();
    OpeningListener& listener = driver.scene->CreateObject("listener").AddComponent<OpeningListener>();
};

TEST_F(DeviceKeyboardTest, WakesClosedWithItsTextBoxHiddenAndOpensFromTheOpener) {
    driver.Step();
    EXPECT_TRUE(device.hideInput);
    // Waking opens the keyboard once and closes it again straight away: one opening and one
    // closing, with the status left at Closed.
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.closeCount, 1);
    EXPECT_EQ(device.status, Engine::TouchKeyboardStatus::Closed);
    const auto& settings = device.opened.front();
    EXPECT_EQ(settings.type, Engine::TouchKeyboardType::OneTimeCode);
    EXPECT_TRUE(settings.secure);
    EXPECT_FALSE(settings.autocorrection);
    EXPECT_FALSE(settings.multiline);
    EXPECT_EQ(settings.text, "");

    opener.Click();
    EXPECT_EQ(device.status, Engine::TouchKeyboardStatus::Visible);
    // The listener is told about the opening by the click but not by the open and close at waking,
    // so a single height is expected.
    EXPECT_EQ(listener.heights, std::vector<float>{300});
    // Disabling hides the opener and closes the device once more, which makes the second closing.
    native.EnableKeyBoard(false);
    EXPECT_FALSE(opener.gameObject().activeSelf());
    EXPECT_EQ(device.closeCount, 2);
}

TEST_F(DeviceKeyboardTest, EachChangeOfTheTextInjectsItsLastCharacterOnce) {
    driver.Step();
    native.EnableKeyBoard(true);
    // The text is read while the status is Done and the pointer is held. The end of this test
    // breaks each condition in turn.
    device.status = Engine::TouchKeyboardStatus::Done;
    device.text = "ab";
    Frames(30);  // many fixed steps with the pointer held: one injection
    // The last character alone is injected, and just once for the change from empty to "ab",
    // however often the unchanged text is polled afterwards.
    EXPECT_EQ(recorder.typed, u"b");
    device.text = "abц";
    Frames(5);
    device.text = "ab";  // a deletion: the character that is now last
    Frames(5);
    // An emptied text has no last character, so this change adds nothing. The record is then b
    // from "ab", ц from "abц" and b from the deletion.
    device.text = "";
    Frames(5);
    EXPECT_EQ(recorder.typed, u"bцb");

    device.text = "abc";
    Frames(5, false);  // pointer not held: not read
    device.status = Engine::TouchKeyboardStatus::Visible;
    Frames(5);  // not done: not read
    EXPECT_EQ(recorder.typed, u"bцb");
}

TEST_F(DeviceKeyboardTest, TheDesktopHasNoDeviceKeyboard) {
    Engine::DesktopTouchKeyboard desktop;
    // Swapped in before the first step, so the component wakes with the desktop's keyboard and not
    // with the fake one.
    native._touchKeyboard = &desktop;
    driver.Step();
    EXPECT_FALSE(native.HasKeyboard());
    native.EnableKeyBoard(true);
    // The opening is still announced, with a height of 0, so listeners that wait for it are not
    // left waiting.
    EXPECT_EQ(listener.heights, std::vector<float>{0});
    Frames(5);
    EXPECT_EQ(recorder.typed, u"");
}

TEST_F(DeviceKeyboardTest, TheHiddenFieldPassesEveryChangesLastCharacter) {
    auto& ui = driver.scene->CreateObject("ui");
    // The selection object has to exist, as the last part of the test asks it which field has been
    // selected.
    auto& selection = ui.AddComponent<Engine::UiSelection>();
    auto& field = driver.scene->CreateObject("field").AddComponent<Engine::InputField>();
    Engine::DesktopPlatformClasses classes;
    auto& crutch = driver.scene->CreateObject("crutch").AddComponent<NativeKeyboardCrutch>();
    crutch._keyboardField = &field;
    crutch._platformClasses = &classes;
    driver.Step();
    EXPECT_EQ(field.keyboardType, static_cast<int>(Engine::TouchKeyboardType::ASCIICapable));

    // The three letters arrive as three changes and give a, b, c. Each deletion then passes on the
    // character that has become the last: b from "ab", a from "a", and nothing from the empty
    // field.
    field.TypeText("abc");
    field.Backspace();
    field.Backspace();
    field.Backspace();  // empty: nothing
    driver.Step();
    EXPECT_EQ(recorder.typed, u"abcba");
    crutch.EnableKeyBoard(false);
    EXPECT_FALSE(field.gameObject().activeSelf());
    // Enabling also selects the field, so that typing goes to it without a tap.
    crutch.EnableKeyBoard(true);
    EXPECT_EQ(selection.Selected(), &field);
    EXPECT_EQ(crutch.GetText(), "");
}

// The text comes in as UTF-8 and goes out as UTF-16, so the last character is neither the last
// byte nor always a single unit.
TEST(LastCharacter, KeepsASurrogatePairTogether) {
    EXPECT_EQ(NativeKeyBoard::LastCharacter(""), u"");
    EXPECT_EQ(NativeKeyBoard::LastCharacter("a"), u"a");
    EXPECT_EQ(NativeKeyBoard::LastCharacter("xя"), u"я");
    // The four bytes encode U+1F600, which takes two UTF-16 units. Taking the last unit alone
    // would inject half a character.
    EXPECT_EQ(NativeKeyBoard::LastCharacter("x\xF0\x9F\x98\x80"), u"\U0001F600");
}

// --- Typing strip ----------------------------------------------------------------------------------------

TEST_F(InputServicesTest, AMistakeShakesTheStripAndItComesBackToItsPlace) {
    auto& strip = driver.scene->CreateObject("strip");
    auto& rect = strip.AddComponent<Engine::RectTransform>();
    // A place of rest away from zero, so that a return to {0, 0} would be noticed.
    rect.anchoredPosition = {5, 7};
    auto& sequence = strip.AddComponent<Wordloom::InputSequence>();
    auto& shake = strip.AddComponent<Helpers::InputServices::MistakeShake>();
    shake._sequence = &sequence;
    shake._target = &rect;
    driver.Step();
    sequence.TextToInput(u"ab");

    sequence.ReceiveInput(u"x");
    // Looks for the largest sideways offset over ten frames, since the position in any one frame
    // could happen to be close to rest. The height must not move at all.
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        driver.Step();
        widest = std::max(widest, std::abs(rect.anchoredPosition.x - 5));
        EXPECT_EQ(rect.anchoredPosition.y, 7);
    }
    EXPECT_GT(widest, 1.0f);
    // This mistake may arrive while the strip is still displaced. If the shake took the current
    // position as its place of rest, the strip would drift, and the final check of {5, 7} would
    // fail.
    sequence.ReceiveInput(u"y");  // a new mistake restarts from the place of rest
    driver.StepSeconds(0.5);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(rect.anchoredPosition, (Engine::Vector2{5, 7}));
}

// The strip's cross stands over the mistyped character: the line of 36 px monospace (21.7 px a character) in a
// 1232 px rectangle, centred while it fits and from the left otherwise; an accepted key or half a second hides it.
TEST_F(InputServicesTest, TheStripsCrossStandsOverTheMistypedCharacterUntilTheNextKey) {
    auto& strip = driver.scene->CreateObject("strip");
    auto& sequence = strip.AddComponent<Wordloom::InputSequence>();
    auto& text = driver.scene->CreateObject("text", &strip.transform());
    auto& textRect = text.AddComponent<Engine::RectTransform>();
    textRect.sizeDelta = {1232, 72};
    auto& label = text.AddComponent<Engine::Label>();
    label.fontSize = 36;
    label.alignment = Engine::TextAlignment::Center;
    auto& crossObject = driver.scene->CreateObject("cross", &text.transform());
    auto& crossRect = crossObject.AddComponent<Engine::RectTransform>();
    auto& cross = strip.AddComponent<Helpers::InputServices::StripMistakeCross>();
    cross._sequence = &sequence;
    cross._label = &label;
    cross._cross = &crossRect;
    // The cross starts active as authored, and it must hide itself before any mistake is made.
    driver.Step();
    EXPECT_FALSE(crossObject.activeSelf());
    sequence.TextToInput(u"cake");
    // One character is 0.6021 of the font size wide: 0.6021 * 36 = 21.68 px.
    const float advance = 0.6021f * 36;
    ASSERT_TRUE(sequence.ReceiveInput(u"c"));
    sequence.ReceiveInput(u"x");  // the second character is mistyped
    EXPECT_TRUE(crossObject.activeSelf());
    // Measured from the left edge of the rectangle. Half of 1232 is 616; the four characters of
    // "cake" begin two widths before that, at about 572.6, and the middle of the second character
    // is 1.5 widths further on, at about 605.2.
    EXPECT_NEAR(crossRect.anchoredPosition.x, 616 - 2 * advance + 1.5f * advance, 0.01f);
    ASSERT_TRUE(sequence.ReceiveInput(u"a"));
    EXPECT_FALSE(crossObject.activeSelf()) << "an accepted key hides it";
    label.alignment = Engine::TextAlignment::Left;  // a long line reads from the left
    sequence.ReceiveInput(u"x");
    // Two characters are accepted, so the third is due. Reading from the left there is no centring
    // offset, and its middle is at 2.5 widths, about 54.2 px.
    EXPECT_NEAR(crossRect.anchoredPosition.x, 2.5f * advance, 0.01f);
    driver.StepSeconds(0.6);
    EXPECT_FALSE(crossObject.activeSelf()) << "gone after half a second";
}

TEST_F(InputServicesTest, TheStripDocksAboveTheKeyboardOnlyWhileItIsShown) {
    auto& keyboard = driver.scene->CreateObject("keyboard").AddComponent<Engine::Canvas>();
    auto& stripObject = driver.scene->CreateObject("strip");
    auto& strip = stripObject.AddComponent<Engine::RectTransform>();
    auto& dock = stripObject.AddComponent<Helpers::InputServices::TypingStripDock>();
    dock._strip = &strip;
    dock._keyboardCanvas = &keyboard;
    driver.Step();
    // While the canvas is enabled, the strip's lower anchor is at 38% of its parent's height,
    // above the keys.
    EXPECT_FLOAT_EQ(strip.anchorMin.y, 0.38f);
    // Disabling the canvas has to be noticed on the next frame and brings the strip down to the
    // bottom edge.
    keyboard.SetEnabled(false);
    driver.Step();
    EXPECT_FLOAT_EQ(strip.anchorMin.y, 0);
    EXPECT_FLOAT_EQ(strip.anchorMax.y, 0);
}

// --- Typing strip feed -----------------------------------------------------------------------------------

// Moves the bridge on to the next text when one is completed, as the modes that type several texts do.
class Stepper final : public Engine::Component {
public:
    // Set by the fixture before the scene boots; Next() relies on it.
    Managers::InputTextManager* bridge = nullptr;
    void Next() { bridge->RegisterNextSequence(); }
};

// The strip has an input sequence of its own, apart from the sequences the bridge holds. The feed
// copies the text and the progress of the followed sequence into it. `first` and `second` live on
// their own objects, so hiding or destroying one leaves the strip's canvas alone.
class StripFeedTest : public InputServicesTest {
protected:
    StripFeedTest() {
        canvas.SetEnabled(false);
        feed._invokers = {&mode};
        feed._bridge = &bridge;
        feed._strip = &strip;
        feed._canvas = &canvas;
        // Removes any authored text, so that whatever the strip shows later was put there by the
        // feed.
        strip._text.clear();
        first.TextToInput(u"kite");
        second.TextToInput(u"moon");
        stepper.bridge = &bridge;
        driver.scene->Boot();
        // In this setup the step to the next text is taken by the stepper when a sequence is
        // completed, so typing the last letter of one text leads on to the next.
        bridge.InputSequenceCompletedAction.Add<&Stepper::Next>(&stepper);
        strip.OnInputRejectedAction.Add(&rejections, &rejections, [this](Wordloom::InputSequence&) { ++rejections; });
    }
    void Type(const char16_t* text) {
        // All the characters are queued together and delivered in one frame, so a single call can
        // complete a text or pass several window positions.
        driver.input.QueueText(text);
        driver.Step();
    }

    Managers::InputTextManager& bridge = driver.scene->CreateObject("bridge").AddComponent<Managers::InputTextManager>();
    Engine::Canvas& canvas = driver.scene->CreateObject("stripCanvas").AddComponent<Engine::Canvas>();
    Wordloom::InputSequence& strip = canvas.gameObject().AddComponent<Wordloom::InputSequence>();
    Helpers::InputServices::TypingStripFeed& feed = canvas.gameObject().AddComponent<Helpers::InputServices::TypingStripFeed>();
    Wordloom::InputSequence& first = driver.scene->CreateObject("first").AddComponent<Wordloom::InputSequence>();
    Wordloom::InputSequence& second = driver.scene->CreateObject("second").AddComponent<Wordloom::InputSequence>();
    Stepper& stepper = driver.scene->CreateObject("stepper").AddComponent<Stepper>();
    int rejections = 0;
};

TEST_F(StripFeedTest, ShowsEachRegisteredTextWithItsProgressAndMistakesUntilTheInputCloses) {
    // Opening alone is not enough: the canvas stays off until a text has been registered as well.
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    driver.Step();
    EXPECT_FALSE(canvas.enabled()) << "nothing is registered during the start count";
    bridge.InitSequence({&first, &second});
    driver.Step();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_EQ(strip.TextToInput(), u"kite");
    EXPECT_EQ(strip.Progress(), 0);
    Type(u"ki");
    EXPECT_EQ(strip.Progress(), 2);
    // The due character is t, so x is refused. The strip must report the mistake through its own
    // action while its progress stays at 2.
    Type(u"x");
    EXPECT_EQ(rejections, 1);
    EXPECT_EQ(strip.Progress(), 2);
    // Completes "kite". The bridge then moves on to "moon", and the strip has to show it by the
    // end of the same frame, with its progress back at 0.
    Type(u"te");
    EXPECT_EQ(strip.TextToInput(), u"moon") << "the next text follows the completed one";
    EXPECT_EQ(strip.Progress(), 0);
    Type(u"mo");
    EXPECT_EQ(strip.Progress(), 2);
    mode.Announce(InputEvent::OnInputSystemClosed);
    driver.Step();
    EXPECT_FALSE(canvas.enabled());
    // The letter would be the right one for "moon", so an unchanged progress shows that the strip
    // has stopped following and has not merely refused the key.
    Type(u"o");
    EXPECT_EQ(strip.Progress(), 2) << "a closed strip no longer follows";
}

TEST_F(StripFeedTest, ATextRegisteredJustBeforeTheOpeningInTheSameFrameIsShown) {
    // A round that sets its text up first and opens its input after, in one step (the tower).
    bridge.InitSequence({&first});
    // The text is registered before the opening here. The feed must not take it for one left over
    // from an earlier round, although that case looks much the same apart from the frame.
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    driver.Step();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_EQ(strip.TextToInput(), u"kite");
}

TEST_F(StripFeedTest, ANewOpeningWaitsForItsOwnTextAndAHiddenTextIsNotShown) {
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    bridge.InitSequence({&first});
    driver.Step();
    ASSERT_TRUE(canvas.enabled());
    // The round is lost mid-text: the bridge still holds it when the next round opens its input.
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    // The text was registered before this second opening and in an earlier frame, so it counts as
    // left over and is not followed.
    driver.Step();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_EQ(feed.Followed(), nullptr);
    bridge.InitSequence({&second});
    driver.Step();
    EXPECT_TRUE(canvas.enabled());
    EXPECT_EQ(strip.TextToInput(), u"moon");
    // The text is still registered with the bridge, but its object is inactive, so the canvas goes
    // off.
    second.gameObject().SetActive(false);  // the mode closed and hid its scene
    driver.Step();
    EXPECT_FALSE(canvas.enabled());
    // The followed text is destroyed while the feed is running. The next frame must get by without
    // it and keep the canvas off.
    driver.scene->Destroy(second.gameObject());
    driver.Step();
    EXPECT_FALSE(canvas.enabled());
}

// A long text is shown as a window of whole words that keeps the due character and what follows it in sight.
TEST(StripWindow, KeepsTheDueCharacterAndTheNextWordsOnTheLine) {
    using Feed = Helpers::InputServices::TypingStripFeed;
    // The words begin at 0, 4, 8, 14, 19, 24, 28 and 34, and the window positions below can be
    // checked against these.
    const std::u16string text = u"one two three four five six seven eight";  // 39 characters
    struct Case {
        int progress;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {0, u"one two three "},         // the start, cut after a whole word
        {5, u"one two three "},         // still within the first words' lead
        {10, u"two three four "},       // moved on by a word: a few typed characters stay in sight
        {20, u"four five six "},        // further on
        {39, u"six seven eight"},       // complete: the line is filled from the back, from a word's start
    };
    for (const Case& c : cases) {
        // The window holds up to 16 characters and keeps 6 before the due one. At progress 10 the
        // kept character is 10 - 6 = 4, where "two" begins; 16 characters from there end inside
        // "five", so it is cut back to "two three four ". At 39 the last 16 characters begin at
        // 23, and the next word start is 24.
        const Feed::Span span = Feed::Window(text, c.progress, 16, 6);
        EXPECT_EQ(std::u16string_view(text).substr(span.first, span.count), c.shown) << "at " << c.progress;
        // Holds for each case: the window must not begin after the due character, or that
        // character would be out of sight.
        EXPECT_LE(span.first, static_cast<std::size_t>(c.progress));
        EXPECT_LE(span.count, 16u);
    }
    EXPECT_EQ(Feed::Window(text, 7, 0, 6), (Feed::Span{0, text.size()})) << "no limit: the whole text";
    EXPECT_EQ(Feed::Window(u"short", 2, 16, 6), (Feed::Span{0, 5})) << "a text that fits is shown whole";
    // A word longer than the line starts the line at the kept character itself, the due one still in sight.
    const std::u16string word(40, u'a');
    // There is no word start to fall back on, so the window begins at 30 - 6 = 24.
    const Feed::Span inWord = Feed::Window(word, 30, 16, 6);
    EXPECT_EQ(inWord.first, 24u);
    EXPECT_GT(inWord.first + inWord.count, 31u);
}

// Checks the window in the running feed, where the strip's progress counts from the start of the
// shown part and not from the start of the whole text.
TEST_F(StripFeedTest, AfterManyTypedCharactersTheStripShowsTheNextOnes) {
    feed._visibleCharacters = 14;
    feed._leadCharacters = 4;
    first.TextToInput(u"red fox and blue owl fly far");
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    bridge.InitSequence({&first});
    driver.Step();
    // The first 14 characters end inside "blue", so the line is cut after "and ".
    EXPECT_EQ(strip.TextToInput(), u"red fox and ");
    // 18 characters in one frame. The kept one is 18 - 4 = 14, inside "blue", so the line begins
    // with that word at 12. The strip's own progress is then 18 - 12 = 6, which is "blue o".
    Type(u"red fox and blue o");
    EXPECT_EQ(first.Progress(), 18);
    EXPECT_EQ(strip.TextToInput(), u"blue owl fly ");
    EXPECT_EQ(strip.RemainingText().substr(0, 2), u"wl") << "the due character is on the line";
    EXPECT_EQ(strip.CompletedText(), u"blue o");
    // The mistake is made after the window has moved, so it has to be passed on to the refilled
    // strip.
    Type(u"x");
    EXPECT_EQ(rejections, 1) << "a mistake still reaches the strip";
}

TEST_F(StripFeedTest, AShortTextIsCentredAndALongOneReadsFromTheLeft) {
    Engine::Label& label = canvas.gameObject().AddComponent<Engine::Label>();
    feed._label = &label;
    // With a limit of 14, the 9 characters of "sweet pie" fit and are centred, while the 28 of the
    // second text do not fit and are aligned left.
    feed._visibleCharacters = 14;
    first.TextToInput(u"sweet pie");
    second.TextToInput(u"red fox and blue owl fly far");
    mode.Announce(InputEvent::OnInputSystemOpened, InputSystem::Keyboard);
    bridge.InitSequence({&first});
    driver.Step();
    EXPECT_EQ(label.alignment, Engine::TextAlignment::Center);
    // Registers another text without a new opening; the feed changes over to it on the next frame
    // and has to set the alignment again.
    bridge.InitSequence({&second});
    driver.Step();
    EXPECT_EQ(label.alignment, Engine::TextAlignment::Left);
}

}  // namespace
