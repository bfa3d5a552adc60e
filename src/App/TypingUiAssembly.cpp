/*
 * Builds the painted keyboard and the typing strip as two separate canvases, both disabled at the
 * start, and returns pointers to the parts that other assemblies connect to. The keyboard side
 * turns the rows of each language's layout into anchored rectangles, so key sizes follow the panel
 * rather than fixed pixels. The strip side hangs one input sequence on the strip object and hands
 * it to the display, the shake, the mistake cross and the feed, so all four follow the same typing
 * state. The keyboard comes first because the strip's dock needs the keyboard's canvas. No mode is
 * connected here: what is typed and when either canvas shows is decided through the returned
 * objects.
 */
#include "App/TypingUiAssembly.h"

#include <string>

#include "App/GameServices.h"
#include "App/ServicesAssembly.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Helpers/DataServices/KeyboardLayouts.h"
#include "Scripts/Helpers/InputServices/PointerInputHandler.h"
#include "Scripts/Helpers/InputServices/StripMistakeCross.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Scripts/PaintedKeyboard.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardAudio.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardHighlighter.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"

namespace App {

namespace {

using Assets::Scripts::Enum::LanguagesEnum;
using Assets::Scripts::Helpers::DataServices::KeyboardLayoutData;
using Assets::Scripts::Helpers::DataServices::KeyboardLayouts;

constexpr Engine::Color kKeyboardBackground{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1};
constexpr Engine::Color kStripBackground{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 0.85f};
// The typed part in a light mint: apart from the white still to type, and above 4.5:1 on the strip even where
// the brightest world shows through it.
constexpr Engine::Color kStripCompleted{0x8F / 255.0f, 0xE3 / 255.0f, 0xCF / 255.0f, 1};
constexpr float kStripPadding = 24;  // pixels left and right of the text
constexpr float kMonoAdvance = 0.62f;  // DejaVu Sans Mono's advance per font size, rounded up
// Shared by both canvases; the strip is placed on the keyboard's top edge, so the two do not need
// different orders to stay apart.
constexpr int kKeyboardSortingOrder = 20;
constexpr float kKeyRadius = 8;

// Anchors are fractions of the parent, with y growing upwards. Where the two anchors differ on an
// axis, sizeDelta is added to the stretched size, so a negative value insets; where they are
// equal, sizeDelta is the size itself. The strip uses both: stretched across, fixed in height.
Engine::RectTransform& Rect(Engine::GameObject& go, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                            Engine::Vector2 sizeDelta = {0, 0}) {
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = sizeDelta;
    return rect;
}

// One key: a cell of the layout grid shrunk by the gap, with its background, button and caption.
void BuildKey(Engine::Scene& scene, Engine::GameObject& row, const Assets::Scripts::Helpers::DataServices::KeyboardKeyData& data,
              float left, float right) {
    auto& go = scene.CreateObject("Key " + data.name, &row.transform());
    // The gap is taken from the cell's size, half on each side, so neighbours end up a full gap
    // apart: with kKeyGap 6 each gives up 3 pixels at the shared edge. The same holds between
    // rows, since the height shrinks too.
    Rect(go, {left, 0}, {right, 1}, {-kKeyGap, -kKeyGap});
    auto& background = go.AddComponent<Engine::Image>();
    background.cornerRadius = kKeyRadius;
    auto& button = go.AddComponent<Engine::Button>();
    auto& key = go.AddComponent<Wordloom::VirtualKeyboardKey>();
    auto& captionObject = scene.CreateObject("Caption", &go.transform());
    Rect(captionObject, {0, 0}, {1, 1});
    auto& caption = captionObject.AddComponent<Engine::Label>();
    caption.fontSize = kKeyCaptionSize;
    key._backgroundImage = &background;
    key._keyText = &caption;
    key._layerContents = data.layers;
    // The scene starts with the normal look.
    background.color = key._normalColor.BackgroundColor;
    caption.color = key._normalColor.TextColor;
    // The lambda outlives this function. Capturing the reference refers to the key component
    // itself, not to a local, so it holds for as long as that component exists; the key is also
    // passed as the listener's owner.
    button.onClick.AddListener(&key, [&key] { key.HandleClick(); });
}

// A layout fills its parent: rows share the height equally, keys are laid in key units of the widest row,
// and shorter rows are centred.
Engine::GameObject& BuildLayout(Engine::Scene& scene, Engine::GameObject& parent, const KeyboardLayoutData& layout,
                                const char* name) {
    auto& root = scene.CreateObject(name, &parent.transform());
    // Half a gap inside the panel, plus each key's half gap: a full gap from the panel's edge.
    Rect(root, {0, 0}, {1, 1}, {-kKeyGap, -kKeyGap});
    // Every row is measured against this one width, so a key of width 1 is equally wide in all
    // rows, however many keys a row has.
    const float units = layout.Width();
    // Converted to float here so that the divisions below give fractions; with integers, row 1 of
    // 4 would come out as 0.
    const auto rows = static_cast<float>(layout.rows.size());
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        auto& row = scene.CreateObject("Row " + std::to_string(r + 1), &root.transform());
        // Rows are listed from the top while y grows upwards, hence the subtraction. With 4 rows,
        // row 0 spans 0.75 to 1 and row 3 spans 0 to 0.25.
        const float top = 1 - static_cast<float>(r) / rows;
        const float bottom = 1 - static_cast<float>(r + 1) / rows;
        Rect(row, {0, bottom}, {1, top});
        // Half of the unused width goes to the left. In a layout 12 units wide, a row of 10 starts
        // at x = 1, so its first key of width 1 spans 1/12 to 2/12 of the row.
        float x = (units - layout.rows[r].Width()) / 2;
        for (const auto& key : layout.rows[r].keys) {
            BuildKey(scene, row, key, x / units, (x + key.width) / units);
            x += key.width;
        }
    }
    return root;
}

// The result points into `layouts`, so that object must outlive every use of it.
const KeyboardLayoutData& Required(const KeyboardLayouts& layouts, LanguagesEnum language, const char* languageName) {
    const KeyboardLayoutData* layout = layouts.Find(language);
    if (!layout) throw Engine::FatalError(std::string("Keyboard.json: Layouts: no layout for ") + languageName);
    return *layout;
}

}  // namespace

// Both layouts are looked up before the first object is created, so a missing language throws with
// the scene still untouched.
TypingUiObjects AssembleTypingUi(Engine::Scene& scene, GameServices& services, const ServicesObjects& serviceObjects) {
    const KeyboardLayouts layouts = KeyboardLayouts::FromFile(services.assetsDir / "Keyboard.json");
    const KeyboardLayoutData& russian = Required(layouts, LanguagesEnum::Russian, "Russian");
    const KeyboardLayoutData& english = Required(layouts, LanguagesEnum::English, "English");
    TypingUiObjects out;

    // --- The painted keyboard ----------------------------------------------------------------------------
    auto& canvasObject = scene.CreateObject("KeyboardCanvas");
    out.keyboardCanvas = &canvasObject.AddComponent<Engine::Canvas>();
    out.keyboardCanvas->screenSize = Engine::Camera::kDefaultScreenSize;
    out.keyboardCanvas->sortingOrder = kKeyboardSortingOrder;
    out.keyboardCanvas->SetEnabled(false);  // shown when a mode opens keyboard input

    auto& panel = scene.CreateObject("KeyboardPanel", &canvasObject.transform());
    Rect(panel, {0, 0}, {1, kKeyboardShare});
    panel.AddComponent<Engine::Image>().color = kKeyboardBackground;
    // Both layouts stay active until the keyboard has woken (it finds only active keys); the painted keyboard
    // then shows the one of the language.
    out.russianLayout = &BuildLayout(scene, panel, russian, "RussianLayout");
    out.englishLayout = &BuildLayout(scene, panel, english, "EnglishLayout");

    // A sibling of the panel, not a parent of the keys, and no key is handed to it: it relies on
    // finding them itself, which is why both layouts are left active above.
    auto& keyboardObject = scene.CreateObject("VirtualKeyboard", &canvasObject.transform());
    out.keyboard = &keyboardObject.AddComponent<Wordloom::VirtualKeyboard>();
    keyboardObject.AddComponent<Wordloom::VirtualKeyboardHighlighter>()._keyboard = out.keyboard;
    auto& source = keyboardObject.AddComponent<Engine::AudioSource>();
    source.mixer = services.audioMixer.get();
    auto& audio = keyboardObject.AddComponent<Wordloom::VirtualKeyboardAudio>();
    audio._keyboard = out.keyboard;
    audio._source = &source;
    // Without a clip library the keyboard is still built, with no click clips added.
    if (services.audioClips)
        for (const std::string& clip : layouts.clickClips) audio._keyPressCilps.push_back(services.audioClips->Get(clip));

    auto& painted = scene.CreateObject("PaintedKeyboard", &canvasObject.transform())
                        .AddComponent<Assets::Scripts::PaintedKeyboard>();
    painted._keyboardCanvas = out.keyboardCanvas;
    painted._localizationManager = serviceObjects.localization;
    painted._russianKeyboard = out.russianLayout;
    painted._englishKeyboard = out.englishLayout;
    out.paintedKeyboard = &painted;
    out.pointerInput = &scene.CreateObject("PointerInput")
                            .AddComponent<Assets::Scripts::Helpers::InputServices::PointerInputHandler>();

    // --- The typing strip --------------------------------------------------------------------------------
    auto& stripCanvasObject = scene.CreateObject("TypingStripCanvas");
    out.stripCanvas = &stripCanvasObject.AddComponent<Engine::Canvas>();
    out.stripCanvas->screenSize = Engine::Camera::kDefaultScreenSize;
    out.stripCanvas->sortingOrder = kKeyboardSortingOrder;
    out.stripCanvas->SetEnabled(false);

    auto& strip = scene.CreateObject("TypingStrip", &stripCanvasObject.transform());
    // Equal y anchors make the height exactly kStripHeight, and the pivot at the bottom edge makes
    // the strip grow upwards from the keyboard's top: on a 720 pixel high screen, from 273.6 to
    // 345.6.
    auto& stripRect = Rect(strip, {0, kKeyboardShare}, {1, kKeyboardShare}, {0, kStripHeight});
    stripRect.pivot = {0.5f, 0};
    strip.AddComponent<Engine::Image>().color = kStripBackground;
    auto& textObject = scene.CreateObject("Text", &strip.transform());
    // The padding is taken from both sides at once: 48 pixels in all, leaving 1232 of 1280. The
    // window size computed for the feed below must use the same padding.
    auto& textRect = Rect(textObject, {0, 0}, {1, 1}, {-2 * kStripPadding, 0});
    out.stripLabel = &textObject.AddComponent<Engine::Label>();
    out.stripLabel->fontSize = kStripFontSize;
    out.stripLabel->wrap = false;  // one line, moved on by the feed's window
    out.stripLabel->alignment = Engine::TextAlignment::Left;
    out.stripLabel->faceMonoAdvance = true;
    out.stripSequence = &strip.AddComponent<Wordloom::InputSequence>();
    out.stripSequence->_text.clear();
    out.stripDisplay = &strip.AddComponent<Wordloom::InputSequenceDisplay>();
    out.stripDisplay->_sequence = out.stripSequence;
    out.stripDisplay->_text = out.stripLabel;
    out.stripDisplay->_completedColor = kStripCompleted;
    out.stripDisplay->_underlineMistake = true;
    auto& shake = strip.AddComponent<Assets::Scripts::Helpers::InputServices::MistakeShake>();
    shake._sequence = out.stripSequence;
    // Only the text's rectangle is shaken, so the strip's background stays still.
    shake._target = &textRect;
    // The mistake cross stands just above the mistyped character, and shakes with the text.
    auto& crossObject = scene.CreateObject("MistakeCross", &textObject.transform());
    // Anchored to the text's top left corner with its pivot at the bottom middle, so the cross
    // sits above the line and its x position means its centre.
    auto& crossRect = Rect(crossObject, {0, 1}, {0, 1}, {32, 32});
    crossRect.pivot = {0.5f, 0};
    auto& crossImage = crossObject.AddComponent<Engine::Image>();
    crossImage.sprite = {"mistake_cross", {64, 64}};
    auto& cross = strip.AddComponent<Assets::Scripts::Helpers::InputServices::StripMistakeCross>();
    cross._sequence = out.stripSequence;
    cross._label = out.stripLabel;
    cross._cross = &crossRect;
    out.stripCross = &cross;
    auto& dock = stripCanvasObject.AddComponent<Assets::Scripts::Helpers::InputServices::TypingStripDock>();
    dock._strip = &stripRect;
    dock._keyboardCanvas = out.keyboardCanvas;
    dock._keyboardShare = kKeyboardShare;
    out.stripFeed = &stripCanvasObject.AddComponent<Assets::Scripts::Helpers::InputServices::TypingStripFeed>();
    out.stripFeed->_strip = out.stripSequence;
    out.stripFeed->_canvas = out.stripCanvas;
    out.stripFeed->_label = out.stripLabel;
    // How many characters fit between the paddings: 1232 / (0.62 * 36) = 55.2, cut to 55. Both the
    // advance and the cast round towards fewer characters, because the label does not wrap and a
    // longer window would run past the padding. A change of font size or padding carries through
    // here; a change of font needs a new kMonoAdvance.
    out.stripFeed->_visibleCharacters =
        static_cast<int>((Engine::Camera::kDefaultScreenSize.x - 2 * kStripPadding) / (kMonoAdvance * kStripFontSize));
    out.stripFeed->_leadCharacters = 12;
    return out;
}

}  // namespace App
