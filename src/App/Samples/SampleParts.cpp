/*
 * Builds the parts that the samples are put together from: word lists turned into kept assets, a
 * camera, canvases, typing labels and panel widgets. Text flows from a file through LoadWordList
 * into the extractors of a collection, and LongestText of that collection gives AddSampleOverlay
 * the width of its labels. The overlay gets a factory instead of finished labels, so labels are
 * built later, on demand. The panel widgets share AddPanelChild for their placement, which turns
 * top-left, y-down pixels into the anchored coordinates of the rectangles.
 */
#include "App/Samples/SampleParts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "App/Samples/Samples.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Overlay/SequenceOverlay.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceBehaviours.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"
#include "Wordloom/Scripts/Text/TextAsset.h"
#include "Wordloom/Scripts/Text/TextCollection.h"

namespace App {
namespace {

constexpr float kLabelFontSize = 28;
// Used only to estimate the width of a label's card; it does not set the spacing of the text, so
// it has to be kept in step with the display by hand.
constexpr float kLabelAdvance = 40;   // pixels per character: the typing display's monospace spacing
constexpr float kLabelPadding = 24;   // pixels around the text
constexpr float kLabelHeight = 52;
constexpr float kOutline = 4;         // the targeted label's outline, pixels
constexpr Engine::Color kSky{0x5E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f, 1};

// Adds a rectangle that follows its parent's size, `inset` pixels inside each edge. An inset of 6
// in a box of 32 leaves 20; a negative one grows beyond the parent, so -4 adds 8 to the width and
// the height. It adds the RectTransform itself, so callers pass an object without one.
Engine::RectTransform& Stretch(Engine::GameObject& go, float inset = 0) {
    auto& rect = go.AddComponent<Engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return rect;
}

}  // namespace

Wordloom::TextAsset& LoadWordList(const SampleContext& context, const std::filesystem::path& relative) {
    const std::filesystem::path file = context.assetsDir / relative;
    // Binary mode hands the bytes on unchanged, without line-end translation. An empty file is no
    // error here: the asset then has an empty text, and the callers that need text check for it.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::FatalError(file.string() + ": cannot read the word list");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw Engine::FatalError(file.string() + ": cannot read the word list");
    auto asset = std::make_unique<Wordloom::TextAsset>();
    asset->name = relative.stem().string();
    asset->text = content.str();
    // The assets take ownership, since extractors refer to the text by pointer and would otherwise
    // be left with a dangling one.
    return context.assets->Keep(std::move(asset));
}

Wordloom::TextCollection& LoadTextCollection(const SampleContext& context, std::string name,
                                             const std::vector<std::filesystem::path>& lists) {
    auto collection = std::make_unique<Wordloom::TextCollection>();
    collection->name = std::move(name);
    for (const auto& list : lists) {
        Wordloom::TextExtractor extractor;
        extractor._sourceFile = &LoadWordList(context, list);
        extractor._separator = Wordloom::TextExtractor::Separator::Newline;
        // Each list is checked alone, before it joins the collection, so one empty list stops the
        // load even when the others have text, and the message can name the file.
        if (extractor.Texts().empty())
            throw Engine::FatalError((context.assetsDir / list).string() + ": the word list has no text in it");
        collection->_textExtractors.push_back(extractor);
    }
    // Runs after the last extractor is in, so that Texts() covers all the lists when the caller
    // measures or uses them.
    collection->EvaluateTexts();
    return context.assets->Keep(std::move(collection));
}

// Gives 0 for a collection without texts; AddSampleOverlay raises that to 1.
std::size_t LongestText(const Wordloom::TextCollection& texts) {
    std::size_t longest = 0;
    for (const auto& text : texts.Texts()) longest = std::max(longest, text.size());
    return longest;
}

Engine::Camera& AddSampleCamera(Engine::Scene& scene, Engine::Vector3 position, Engine::Vector3 euler) {
    auto& go = scene.CreateObject("Main Camera");
    go.tag = std::string(Engine::Camera::kMainCameraTag);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.backgroundColor = kSky;
    return camera;
}

Engine::Canvas& AddSampleCanvas(Engine::Scene& scene, std::string name, int sortingOrder) {
    auto& go = scene.CreateObject(std::move(name));
    auto& canvas = go.AddComponent<Engine::Canvas>();
    // Canvases made here share one logical size, so pixel positions in the samples mean the same
    // on each of them.
    canvas.screenSize = Engine::Camera::kDefaultScreenSize;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

SampleOverlay AddSampleOverlay(Engine::Scene& scene, std::size_t longestText) {
    SampleOverlay out;
    out.canvas = &AddSampleCanvas(scene, "Overlay");
    Engine::GameObject& root = out.canvas->gameObject();
    // A rectangle of its own: the canvas's rectangle is always the whole screen.
    out.bounds = &Stretch(scene.CreateObject("Bounds", &root.transform()));
    out.settings = &root.AddComponent<Wordloom::OverlaySettings>();
    out.overlay = &root.AddComponent<Wordloom::SequenceOverlay>();
    out.overlay->_settings = out.settings;
    out.overlay->_entityBounds = out.bounds;

    // All labels get the width of the longest text. Ten characters need 40 * 10 + 2 * 24 = 448
    // pixels; a length of 0 counts as 1 and gives 88, so a card is never narrower than that.
    const float width = kLabelAdvance * static_cast<float>(std::max<std::size_t>(longestText, 1)) + 2 * kLabelPadding;
    // Width is captured by value because the factory runs after this function has returned. Scene
    // and parent arrive as arguments for the same reason.
    out.overlay->_sequenceEntityPrefab = [width](Engine::Scene& s, Engine::Transform& parent) -> Wordloom::SequenceOverlayEntity& {
        auto& go = s.CreateObject("Sequence", &parent);
        auto& rect = go.AddComponent<Engine::RectTransform>();
        // Both anchors sit in the parent's bottom-left corner, so the label keeps its fixed size
        // and its position is a plain pixel offset from there.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {width, kLabelHeight};

        // Drawn in child order: the outline behind the card, the text on top.
        auto& outline = s.CreateObject("Outline", &go.transform());
        // The negative inset lets the outline show 4 pixels around the card. Its corner radius is
        // larger by the same 4, which keeps the rim evenly thick around the corners.
        Stretch(outline, -kOutline);
        auto& outlineImage = outline.AddComponent<Engine::Image>();
        outlineImage.color = SampleLook::kPrimary;
        outlineImage.cornerRadius = 12 + kOutline;
        auto& card = s.CreateObject("Card", &go.transform());
        Stretch(card);
        auto& cardImage = card.AddComponent<Engine::Image>();
        cardImage.color = SampleLook::kStrip;
        cardImage.cornerRadius = 12;
        auto& textObject = s.CreateObject("Text", &go.transform());
        Stretch(textObject);
        auto& label = textObject.AddComponent<Engine::Label>();
        label.fontSize = kLabelFontSize;
        label.wrap = false;

        // The sequence comes first because the display, the toggle and the auto-destroy component
        // all point at it. They share one object with it, so the pointers last as long as the
        // label.
        auto& sequence = go.AddComponent<Wordloom::InputSequence>();
        auto& display = go.AddComponent<Wordloom::InputSequenceDisplay>();
        display._sequence = &sequence;
        display._text = &label;
        display._completedColor = SampleLook::kPrimary;  // the typed part stands out on the dark card
        auto& toggle = go.AddComponent<Wordloom::InputSequenceToggle>();
        toggle._sequence = &sequence;
        // The toggle acts on the outline object alone, so the card and the text stay visible
        // whether or not the label is targeted.
        toggle._targetObject = &outline;
        go.AddComponent<Wordloom::InputSequenceAutoDestroy>()._inputSeqeunce = &sequence;
        auto& entity = go.AddComponent<Wordloom::SequenceOverlayEntity>();
        entity._rect = &rect;
        return entity;
    };
    return out;
}

Engine::GameObject& AddPanelChild(Engine::Scene& scene, Engine::GameObject& parent, std::string name,
                                  Engine::Vector2 topLeft, Engine::Vector2 size) {
    auto& go = scene.CreateObject(std::move(name), &parent.transform());
    auto& rect = go.AddComponent<Engine::RectTransform>();
    // With anchors and pivot all in the top-left corner, the position is that of the child's own
    // top-left corner. The y axis points up, hence the sign change: {24, 100} becomes (24, -100).
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.anchoredPosition = {topLeft.x, -topLeft.y};
    rect.sizeDelta = size;
    return go;
}

Engine::Label& AddPanelText(Engine::Scene& scene, Engine::GameObject& parent, std::string_view text,
                            Engine::Vector2 topLeft, Engine::Vector2 size, float fontSize, bool bold) {
    auto& go = AddPanelChild(scene, parent, std::string(text), topLeft, size);
    auto& label = go.AddComponent<Engine::Label>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = SampleLook::kInk;
    label.alignment = Engine::TextAlignment::Left;
    label.wrap = false;
    return label;
}

Engine::Toggle& AddPanelToggle(Engine::Scene& scene, Engine::GameObject& parent, std::string_view caption,
                               Engine::Vector2 topLeft, float width, bool on) {
    constexpr float kRow = 40, kBox = 32;
    auto& row = AddPanelChild(scene, parent, std::string(caption), topLeft, {width, kRow});
    row.AddComponent<Engine::Image>().color = SampleLook::kCard;  // the whole row takes the click
    // Centred in the row: (40 - 32) / 2 = 4 pixels from its top. The check mark inside is inset by
    // 6 and so measures 20.
    auto& box = AddPanelChild(scene, row, "Box", {0, (kRow - kBox) / 2}, {kBox, kBox});
    auto& boxImage = box.AddComponent<Engine::Image>();
    boxImage.color = SampleLook::kTrack;
    boxImage.cornerRadius = 8;
    auto& check = scene.CreateObject("Check", &box.transform());
    Stretch(check, 6);
    auto& checkImage = check.AddComponent<Engine::Image>();
    checkImage.color = SampleLook::kSuccess;
    checkImage.cornerRadius = 4;
    AddPanelText(scene, row, caption, {kBox + 12, 0}, {width - kBox - 12, kRow}, 20);
    auto& toggle = row.AddComponent<Engine::Toggle>();
    toggle.graphic = &checkImage;
    // Set after the graphic is assigned and without notifying, so the starting state does not
    // reach listeners as if the player had clicked.
    toggle.SetIsOnWithoutNotify(on);
    return toggle;
}

Engine::Button& AddPanelButton(Engine::Scene& scene, Engine::GameObject& parent, std::string_view caption,
                               Engine::Vector2 topLeft, Engine::Vector2 size) {
    auto& go = AddPanelChild(scene, parent, std::string(caption), topLeft, size);
    auto& image = go.AddComponent<Engine::Image>();
    image.color = SampleLook::kPrimary;
    image.cornerRadius = 16;
    auto& text = scene.CreateObject("Caption", &go.transform());
    Stretch(text);
    auto& label = text.AddComponent<Engine::Label>();
    label.SetText(caption);
    label.fontSize = 20;
    label.bold = true;
    label.color = SampleLook::kInk;
    return go.AddComponent<Engine::Button>();
}

Engine::Slider& AddPanelSlider(Engine::Scene& scene, Engine::GameObject& parent, Engine::Vector2 topLeft, float width,
                               float min, float max, float value) {
    constexpr float kHeight = 24;
    auto& go = AddPanelChild(scene, parent, "Slider", topLeft, {width, kHeight});
    auto& track = go.AddComponent<Engine::Image>();
    track.color = SampleLook::kTrack;
    track.cornerRadius = kHeight / 2;
    auto& fillObject = scene.CreateObject("Fill", &go.transform());
    Stretch(fillObject);
    auto& fill = fillObject.AddComponent<Engine::Image>();
    fill.color = SampleLook::kSecondary;
    fill.cornerRadius = kHeight / 2;
    auto& slider = go.AddComponent<Engine::Slider>();
    // The range goes in before the value, so that the value is placed in the slider's final range.
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetValueWithoutNotify(value);
    // The silent start value triggers no listener, so the first fill is set by hand. For 0 in
    // [-45, 45] it is 0.5.
    fill.fillAmount = slider.normalizedValue();
    // Later changes redraw the fill through this listener. Both captures refer to components, not
    // locals, and the fill sits on a child of the slider's object. Callers add their own listeners
    // beside this one.
    slider.onValueChanged.AddListener(&slider, [&slider, &fill](float) { fill.fillAmount = slider.normalizedValue(); });
    return slider;
}

}  // namespace App
