// The interactive overlay demo: coloured anchors circle the camera, each with a typing label; a panel on the
// left changes the overlay's tuning live, clears or adds labels, turns the camera and shows the typing speed.
#include "App/Samples/SampleParts.h"
#include "App/Samples/Samples.h"
#include "App/TypingAssembly.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Wordloom/Scenes/Demo/DemoAnchor.h"
#include "Wordloom/Scenes/Demo/DemoManager.h"
#include "Wordloom/Scenes/Demo/DemoUI.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Text/TextCollection.h"
#include "Wordloom/Scripts/Util/InputSequenceWPM.h"

namespace App {
namespace {

// The panel takes a strip of 320 + 2 * 16 = 352 pixels at the left of the screen, one margin on
// each side. The overlay's bounds further down are computed from the same two constants, so the
// labels keep clear of the panel when either changes.
constexpr float kPanelWidth = 320;
constexpr float kPanelMargin = 16;
constexpr float kAnchorSize = 1.5f;  // world units across

const std::vector<Engine::Color> kAnchorColors = {
    {0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1},  // sunflower
    {0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1},  // cherry
    {0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f, 1},  // teal
    {0x8E / 255.0f, 0x6C / 255.0f, 0xE6 / 255.0f, 1},  // lilac
};

}  // namespace

// The order follows the data: the words come first because their longest text sets the label
// width, and the circling component exists before the panel because a slider starts at its speed.
// A missing or empty word list ends the assembly with a FatalError from LoadTextCollection.
void AssembleDemoSample(Engine::Scene& scene, const SampleContext& context) {
    AssembleTyping(scene);
    // Back from the cube of anchors, so that most of it is in view while they circle.
    AddSampleCamera(scene, {0, 0, -24}, {0, 0, 0});
    // A bright ambient light: the anchors' colours tell them apart.
    scene.CreateObject("Environment").AddComponent<Engine::Environment>().ambientColor = {0.75f, 0.75f, 0.75f, 1};
    Wordloom::TextCollection& words = LoadTextCollection(context, "DemoWords", {"samples/DemoWords.txt"});

    // --- The overlay, right of the panel ------------------------------------------------------------------
    const SampleOverlay overlay = AddSampleOverlay(scene, LongestText(words));
    // The bounds are stretched over the canvas, so sizeDelta is a difference from its size: 1280 -
    // 352 = 928 pixels wide. Shrinking happens around the centre, so the rectangle also moves
    // right by half of that, 176, and spans 352 to 1280.
    overlay.bounds->sizeDelta = {-(kPanelWidth + 2 * kPanelMargin), 0};
    overlay.bounds->anchoredPosition = {(kPanelWidth + 2 * kPanelMargin) / 2, 0};

    // --- The anchors ------------------------------------------------------------------------------------
    auto& anchorParent = scene.CreateObject("Anchors");
    auto& circling = anchorParent.AddComponent<Wordloom::Demo::DemoAnchorParent>();

    auto& managerObject = scene.CreateObject("DemoManager");
    auto& managerSource = managerObject.AddComponent<Engine::AudioSource>();
    managerSource.mixer = context.mixer;
    auto& manager = managerObject.AddComponent<Wordloom::Demo::DemoManager>();
    // A factory that builds a complete anchor on each call. It captures nothing, so it stays valid
    // after this function has returned; anything added to it from here must not be a reference to
    // a local.
    manager._anchorObject = Engine::Prefab<Wordloom::Demo::DemoAnchor>([](Engine::Scene& s) -> Wordloom::Demo::DemoAnchor& {
        auto& go = s.CreateObject("Anchor");
        go.transform().SetLocalScale({kAnchorSize, kAnchorSize, kAnchorSize});
        go.AddComponent<Engine::MeshRenderer>().shape = Engine::PrimitiveShape::Sphere;
        auto& anchor = go.AddComponent<Wordloom::Demo::DemoAnchor>();
        anchor._colors = kAnchorColors;
        return anchor;
    });
    // The manager gets plain pointers. The word collection belongs to `context.assets`, not to the
    // scene, so those assets have to outlive the manager.
    manager._sequenceOverlay = overlay.overlay;
    manager._overlaySettings = overlay.settings;
    manager._texts = &words;
    manager._anchorParent = &anchorParent.transform();
    // The sounds are optional: without a clip library both fields keep their defaults.
    if (context.clips) {
        manager._inputSucceededClip = context.clips->Get("demo_key_accepted");
        manager._inputFailedClip = context.clips->Get("wrong_symbol_1");
    }

    // --- The panel --------------------------------------------------------------------------------------
    Engine::Canvas& canvas = AddSampleCanvas(scene, "DemoCanvas", 10);
    Engine::GameObject& root = canvas.gameObject();
    root.AddComponent<Engine::UiSelection>();
    // The height is a fixed number that has to fit the rows below: y ends at 568 and the speed
    // text takes 48 more, 616 in all, which leaves 8 pixels of the 624. A further row needs a
    // taller panel.
    auto& panel = AddPanelChild(scene, root, "Panel", {kPanelMargin, kPanelMargin}, {kPanelWidth, 624});
    auto& card = panel.AddComponent<Engine::Image>();
    card.color = SampleLook::kCard;
    card.cornerRadius = 24;
    card.shadow = true;
    auto& panelSource = panel.AddComponent<Engine::AudioSource>();
    panelSource.mixer = context.mixer;

    constexpr float kInner = kPanelWidth - 48;
    AddPanelText(scene, panel, "Overlay demo", {24, 20}, {kInner, 40}, 28, true);
    AddPanelText(scene, panel, "Type a word to clear it.", {24, 60}, {kInner, 28}, 18).color = SampleLook::kInkSoft;

    auto& ui = panel.AddComponent<Wordloom::Demo::DemoUI>();
    // The running top of the next row, in pixels down from the panel's top. Each block below
    // places its widgets relative to it and then advances it.
    float y = 100;
    // Places one toggle and moves y on by 48: a row of 40 and a gap of 8. It changes y by
    // reference, so the order of the calls is the order on the panel.
    auto toggle = [&](std::string_view caption, bool on = true) {
        Engine::Toggle& t = AddPanelToggle(scene, panel, caption, {24, y}, kInner, on);
        y += 48;
        // `ui` is a reference, so the capture binds the component itself and not a local of this
        // function. The listener therefore works after the assembly, for as long as the component
        // exists.
        t.onValueChanged.AddListener(&ui, [&ui](bool) { ui.DeselectUI(); });
        return &t;
    };
    ui._useSoftMovementToggle = toggle("Soft movement");
    ui._useOverlapAvoidanceToggle = toggle("Avoid overlaps");
    ui._useDistanceScalingToggle = toggle("Scale by distance", false);
    ui._restrictToParentToggle = toggle("Stay inside the view");
    ui._sequenceRespawnToggle = toggle("Replace typed words");
    if (context.clips) ui._interactionClip = context.clips->Get("button_click");

    // Two buttons and a gap of 16 share the inner width: (272 - 16) / 2 = 128 each. The second
    // starts at 24 + 128 + 16 = 168 and ends at 296, 24 pixels from the panel's right edge.
    const float half = (kInner - 16) / 2;
    Engine::Button& clear = AddPanelButton(scene, panel, "Clear", {24, y + 4}, {half, 56});
    clear.onClick.AddListener(&ui, [&ui] {
        ui.ClearSequences();
        ui.DeselectUI();
    });
    Engine::Button& add = AddPanelButton(scene, panel, "Add", {24 + half + 16, y + 4}, {half, 56});
    add.onClick.AddListener(&ui, [&ui] {
        ui.AddSequence();
        ui.DeselectUI();
    });
    y += 76;

    AddPanelText(scene, panel, "Camera heading", {24, y}, {kInner, 28}, 18);
    // Zero is the middle of the range and matches the unturned camera made above, so the slider
    // starts half filled.
    Engine::Slider& heading = AddPanelSlider(scene, panel, {24, y + 32}, kInner, -45, 45, 0);
    heading.onValueChanged.AddListener(&ui, [&ui](float angle) {
        ui.SetCamerHorizontalAngle(angle);
        ui.DeselectUI();
    });
    y += 72;
    AddPanelText(scene, panel, "Circling speed", {24, y}, {kInner, 28}, 18);
    // The start value is read from the component instead of repeated here, so the slider shows the
    // speed that is in effect. It is set without notifying, so building the panel does not call
    // SetRotationSpeed.
    Engine::Slider& speed = AddPanelSlider(scene, panel, {24, y + 32}, kInner, -45, 45,
                                           circling.AngleRotatedPerSecond());
    speed.onValueChanged.AddListener(&ui, [&ui](float angle) {
        ui.SetRotationSpeed(angle);
        ui.DeselectUI();
    });
    y += 80;

    auto& statistics = panel.AddComponent<Wordloom::Demo::DemoStatisticsUI>();
    statistics._wpmTimer = &panel.AddComponent<Wordloom::InputSequenceWPM>();
    statistics._wpmText = &AddPanelText(scene, panel, "0 wpm", {24, y}, {kInner, 48}, 36, true);
}

}  // namespace App
