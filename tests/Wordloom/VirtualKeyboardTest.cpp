/*
 * Drives an on-screen keyboard through scripted frames and checks what its presses type, show,
 * play and store. Tests build the keys first, add the keyboard next and then wake the scene with
 * Boot or a first Step, because the keyboard takes up the keys it finds active at that moment. A
 * click changes layers and looks at once, but its text reaches the typing engine's input in a
 * following frame. The fixture's recorder gathers that input across frames, so expected strings
 * are cumulative.
 */
#include <map>

#include "TypingFixture.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Selectable.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardAudio.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardHighlighter.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardToggle.h"

namespace {

using Wordloom::VirtualKeyboard;
using Wordloom::VirtualKeyboardKey;
using Wordloom::VirtualKeyboardLayer;
using Content = VirtualKeyboardKey::KeyLayerContent;
using State = VirtualKeyboardKey::DisplayState;

// Builds one layer's content without a caption. Validate copies the input into the empty caption,
// so C(u"b") both types and shows "b". The default next layer is First.
Content C(std::u16string input, VirtualKeyboardLayer next = VirtualKeyboardLayer::First, bool hide = false) {
    Content c;
    c._input = std::move(input);
    c._nextLayer = next;
    c._hide = hide;
    c.Validate();
    return c;
}

class VirtualKeyboardTest : public WordloomTest::TypingTest {
protected:
    // Everything the typing engine received, frame after frame (read by the first component of the scene).
    std::u16string typed;

    // Runs before the test body, so the recorder is created ahead of every key and keyboard and
    // its update comes first in the frame.
    void SetUp() override {
        driver.scene->CreateObject("recorder").AddComponent<WordloomTest::UpdateHook>().onUpdate = [this] {
            typed += Wordloom::WLM_Input::ReceivedInputs();
        };
    }

    // Puts the key, its image and its label on one object, so deactivating that object hides all
    // three together.
    VirtualKeyboardKey& AddKey(std::string name, std::vector<Content> contents) {
        auto& go = driver.scene->CreateObject(std::move(name));
        auto& key = go.AddComponent<VirtualKeyboardKey>();
        key._backgroundImage = &go.AddComponent<Engine::Image>();
        key._keyText = &go.AddComponent<Engine::Label>();
        // Replaces the whole list a new key starts with: passing {} leaves a key with no content
        // at all, not one with empty contents.
        key._layerContents = std::move(contents);
        return key;
    }
    VirtualKeyboard& AddKeyboard() { return driver.scene->CreateObject("keyboard").AddComponent<VirtualKeyboard>(); }
    static std::string Caption(const VirtualKeyboardKey& key) { return key._keyText->text(); }
};

TEST_F(VirtualKeyboardTest, APressInjectsItsLayersInputAndSwitchesEveryKeyToTheNextLayer) {
    // The index in the list is the layer: First types "a" and leads to Second, Second types "A"
    // and leads back to First.
    auto& shift = AddKey("shift", {C(u"a", VirtualKeyboardLayer::Second), C(u"A")});
    auto& b = AddKey("b", {C(u"b"), C(u"B")});
    auto& dot = AddKey("dot", {C(u".")});
    auto& keyboard = AddKeyboard();
    std::vector<std::string> announced;
    keyboard.OnKeyPressed.Add(this, this, [&](VirtualKeyboardKey& k) { announced.push_back(k.gameObject().name); });
    driver.Step();  // presses come between frames, as from the window
    EXPECT_EQ(keyboard.Keys().size(), 3u);
    EXPECT_EQ(Caption(b), "b");

    shift.HandleClick();
    driver.Step();
    // "a" and not "A": the input comes from the layer that was current before the press switched
    // it.
    EXPECT_EQ(typed, u"a");
    EXPECT_EQ(announced, std::vector<std::string>{"shift"});
    EXPECT_EQ(keyboard.CurrentLayer(), VirtualKeyboardLayer::Second);
    EXPECT_EQ(Caption(b), "B");
    EXPECT_EQ(Caption(dot), ".");  // one content only: stays on it

    b.HandleClick();  // Second's next layer is First
    driver.Step();
    EXPECT_EQ(typed, u"aB");
    EXPECT_EQ(Caption(shift), "a");
}

// With the time scale at zero game time stands still, so the look can end only if it counts the
// unscaled length of the frames.
TEST_F(VirtualKeyboardTest, ThePressedLookLastsItsRealTimeEvenWhileTheGameIsPaused) {
    auto& key = AddKey("k", {C(u"k")});
    key._pressedColor.BackgroundColor = Engine::Color::Red();
    AddKeyboard();
    driver.scene->Boot();
    driver.scene->time().SetTimeScale(0);

    key.HandleClick();
    EXPECT_EQ(key.State(), State::Pressed);
    EXPECT_EQ(key._backgroundImage->color, Engine::Color::Red());
    driver.Step(6, 0.02f);  // 0.12 s
    key.HandleClick();      // restarts the full duration
    // By now 0.30 s have passed since the first press. The checks place the duration above 0.18 s
    // and at most 0.22 s, so without the restart the key would already be Normal.
    driver.Step(9, 0.02f);  // 0.18 s after the second press
    EXPECT_EQ(key.State(), State::Pressed);
    driver.Step(2, 0.02f);
    EXPECT_EQ(key.State(), State::Normal);
    EXPECT_EQ(key._backgroundImage->color, Engine::Color::Black());
}

TEST_F(VirtualKeyboardTest, AHiddenContentHidesTheKeyWhileItsLayerIsCurrent) {
    // Goes from First to Third and back. The middle content is never reached here but must be
    // present, or the last one would stand for Second.
    auto& toSymbols = AddKey("123", {C(u"", VirtualKeyboardLayer::Third), C(u""), C(u"", VirtualKeyboardLayer::First)});
    auto& shift = AddKey("shift", {C(u""), C(u""), C(u"", VirtualKeyboardLayer::Third, true)});
    AddKeyboard();
    driver.scene->Boot();

    toSymbols.HandleClick();
    EXPECT_FALSE(shift.gameObject().activeSelf());
    toSymbols.HandleClick();
    // The keyboard still reaches a key whose object it has deactivated; otherwise nothing could
    // bring the key back on leaving Third.
    EXPECT_TRUE(shift.gameObject().activeSelf());
}

TEST_F(VirtualKeyboardTest, KeysInactiveAtWakeNeverTakePart) {
    auto& shift = AddKey("shift", {C(u"", VirtualKeyboardLayer::Second), C(u"")});
    auto& late = AddKey("late", {C(u"x"), C(u"X")});
    // Must come before the scene wakes. Activating the key after the first frame is then too late
    // for it to be taken up.
    late.gameObject().SetActive(false);
    auto& keyboard = AddKeyboard();
    driver.Step();
    late.gameObject().SetActive(true);

    shift.HandleClick();
    EXPECT_EQ(keyboard.Keys().size(), 1u);
    EXPECT_EQ(Caption(late), "");  // never given a layer
    late.HandleClick();            // no keyboard: the press shows, nothing is typed
    driver.Step();
    EXPECT_EQ(late.State(), State::Pressed);
    EXPECT_EQ(typed, u"");
}

TEST_F(VirtualKeyboardTest, AKeyWithoutContentTypesNothingShowsNoCaptionAndSwitchesNoLayer) {
    // Moves the keyboard to Second first, so that an empty key wrongly falling back to the default
    // next layer, First, would be noticed.
    auto& shift = AddKey("shift", {C(u"", VirtualKeyboardLayer::Second), C(u"")});
    auto& empty = AddKey("empty", {});
    auto& keyboard = AddKeyboard();
    int announced = 0;
    keyboard.OnKeyPressed.Add(this, this, [&](VirtualKeyboardKey&) { ++announced; });
    driver.Step();
    shift.HandleClick();

    empty.HandleClick();
    driver.Step();
    // One for each press: a key that types nothing is still announced.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(typed, u"");
    EXPECT_EQ(Caption(empty), "");
    EXPECT_EQ(keyboard.CurrentLayer(), VirtualKeyboardLayer::Second);
    // Null means the key has no content for the layer, as distinct from a content whose input is
    // an empty string.
    EXPECT_EQ(empty.InputByLayer(VirtualKeyboardLayer::First), nullptr);
}

// A key placed without authored contents has one empty content for each of the three layers.
TEST_F(VirtualKeyboardTest, ANewKeyHasAnEmptyContentForEachOfTheThreeLayers) {
    // Bypasses AddKey, which would overwrite the contents under test. They exist as soon as the
    // component is added, with no Boot.
    auto& go = driver.scene->CreateObject("new key");
    auto& key = go.AddComponent<VirtualKeyboardKey>();
    ASSERT_EQ(key._layerContents.size(), 3u);
    for (VirtualKeyboardLayer layer : {VirtualKeyboardLayer::First, VirtualKeyboardLayer::Second, VirtualKeyboardLayer::Third}) {
        const std::u16string* input = key.InputByLayer(layer);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(*input, u"");
    }
    EXPECT_EQ(key.NextLayer(), VirtualKeyboardLayer::First);
}

TEST_F(VirtualKeyboardTest, ContentValidationUnescapesTheInputAndFillsAnEmptyCaption) {
    struct Case {
        std::u16string input, display, wantInput, wantDisplay;
    };
    // The first input is two characters, a backslash and an n, and becomes one newline. The empty
    // caption receives that converted text, while "tab" in the second case is left alone.
    const Case cases[] = {
        {u"\\n", u"", u"\n", u"\n"},
        {u"\\t", u"tab", u"\t", u"tab"},
        {u"\\", u"", u"\\", u"\\"},  // a lone backslash is kept as written
        {u"ё", u"", u"ё", u"ё"},
    };
    for (const Case& c : cases) {
        // Filled by hand because C takes no caption.
        Content content;
        content._input = c.input;
        content._display = c.display;
        content.Validate();
        EXPECT_EQ(content.Input(), c.wantInput) << Utf8(c.input);
        EXPECT_EQ(content.KeyDisplay(), c.wantDisplay) << Utf8(c.input);
    }
}

// Waking leaves the picture's own colour in place; the normal look, black by default, is painted
// when the key is enabled again.
TEST_F(VirtualKeyboardTest, AKeyWakesWithTheSceneColoursAndIsNormalAgainWhenReenabled) {
    auto& key = AddKey("k", {C(u"k")});
    key._backgroundImage->color = Engine::Color::Green();  // as the scene was built
    AddKeyboard();
    driver.scene->Boot();
    EXPECT_EQ(key._backgroundImage->color, Engine::Color::Green());

    key.HandleClick();
    // No frame runs between the press and the check, so the return to Normal comes from
    // re-enabling and not from the pressed time running out.
    key.gameObject().SetActive(false);
    key.gameObject().SetActive(true);
    EXPECT_EQ(key.State(), State::Normal);
    EXPECT_EQ(key._backgroundImage->color, Engine::Color::Black());
}

TEST_F(VirtualKeyboardTest, EveryPressPlaysOneRandomClipOnce) {
    AddKey("k", {C(u"k")});
    auto& keyboard = AddKeyboard();
    Engine::RecordingAudioOutput output;
    Engine::AudioMixer mixer;
    mixer.SetOutput(&output);
    Engine::AudioClipLibrary clips;
    auto& go = driver.scene->CreateObject("audio");
    auto& source = go.AddComponent<Engine::AudioSource>();
    source.mixer = &mixer;
    auto& audio = go.AddComponent<Wordloom::VirtualKeyboardAudio>();
    audio._keyboard = &keyboard;
    audio._source = &source;
    audio._keyPressCilps = {clips.Get("click_a"), clips.Get("click_b"), clips.Get("click_c")};
    driver.scene->Boot();

    std::map<std::string, int> played;
    // Clicks follow each other without a frame, so a key that is still Pressed must sound again.
    // If the three clips are equally likely, the chance that 60 presses miss one of them is below
    // one in ten billion.
    for (int i = 0; i < 60; ++i) keyboard.Keys()[0]->HandleClick();
    for (const auto& clip : output.PlayedClips()) ++played[clip];
    EXPECT_EQ(output.PlayedClips().size(), 60u);
    EXPECT_EQ(played.size(), 3u);  // each clip gets its turn

    // With no clips left a press is silent, and the count stays at 60.
    audio._keyPressCilps.clear();
    keyboard.Keys()[0]->HandleClick();
    EXPECT_EQ(output.PlayedClips().size(), 60u);
}

// The subscription is what matters here, so the audio gets neither source nor clips. The count is
// read after a frame, which leaves room for letting go later than the Destroy call.
TEST_F(VirtualKeyboardTest, TheAudioLetsGoOfTheKeyboardWhenDestroyed) {
    auto& keyboard = AddKeyboard();
    auto& audio = driver.scene->CreateObject("audio").AddComponent<Wordloom::VirtualKeyboardAudio>();
    audio._keyboard = &keyboard;
    driver.scene->Boot();
    EXPECT_EQ(keyboard.OnKeyPressed.Count(), 1u);
    driver.scene->Destroy(audio.gameObject());
    driver.Step();
    EXPECT_EQ(keyboard.OnKeyPressed.Count(), 0u);
}

TEST_F(VirtualKeyboardTest, TheToggleStartsHiddenAndRemembersTheChoice) {
    Engine::MemoryPreferenceStore prefs;
    // A plain object is enough, since the toggle only switches its active state.
    auto& keyboardObject = driver.scene->CreateObject("keyboard");
    auto& ui = driver.scene->CreateObject("ui");
    auto& selection = ui.AddComponent<Engine::UiSelection>();
    auto& button = ui.AddComponent<Engine::Selectable>();
    auto& toggle = ui.AddComponent<Wordloom::VirtualKeyboardToggle>();
    toggle._keyboardObject = &keyboardObject;
    toggle._preferences = &prefs;
    driver.scene->Boot();
    EXPECT_FALSE(keyboardObject.activeSelf());
    // Gives the toggle a selection to clear; without it the null check below would pass even if
    // Toggle left the selection alone.
    button.Select();

    toggle.Toggle();
    EXPECT_TRUE(keyboardObject.activeSelf());
    // The fallback of -1 differs from both stored values, 1 for shown and 0 for hidden, so a
    // choice that was never saved fails the check.
    EXPECT_EQ(prefs.GetInt(Wordloom::VirtualKeyboardToggle::PREFERENCE_KEY, -1), 1);
    EXPECT_EQ(selection.Selected(), nullptr);
    toggle.Toggle();
    // Spells the key out instead of using the constant, so renaming the stored preference breaks
    // this test.
    EXPECT_EQ(prefs.GetInt("_show_keyboard", -1), 0);
}

TEST_F(VirtualKeyboardTest, ATypedCharacterLightsEveryKeyThatTypesItAndInjectsNothing) {
    auto& a = AddKey("a", {C(u"a"), C(u"A")});
    auto& b = AddKey("b", {C(u"b"), C(u"B")});
    auto& keyboard = AddKeyboard();
    driver.scene->CreateObject("highlighter").AddComponent<Wordloom::VirtualKeyboardHighlighter>()._keyboard = &keyboard;
    driver.scene->Boot();

    // The current layer is First, where this key types "a", so the match must look at the contents
    // of its other layers too.
    Type(u"A");  // shifted on the physical keyboard: the painted key of a/A lights
    EXPECT_EQ(a.State(), State::Pressed);
    EXPECT_EQ(b.State(), State::Normal);
    driver.StepSeconds(0.25);
    EXPECT_EQ(a.State(), State::Normal);
    // Had the lit key injected its own input, the frames just run would have added a second
    // character.
    EXPECT_EQ(typed, u"A");
}

}  // namespace
