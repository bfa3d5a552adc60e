/*
 * Tests the UI widgets without a window: each test builds a small scene, calls the widgets
 * directly and checks their state, their events and their screen rectangles. The shared scene
 * nests every widget under two canvases, so a test can switch off either level above it. Handlers
 * are registered together with a target component, which decides how long they stay valid. Most
 * tests wire things up, boot the scene and only then act; frames are stepped just where a
 * destroyed object has to be really gone. The layout tests rely on the 800x600 screen, whose
 * centre is (400, 300).
 */
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "FrameDriver.h"

namespace {

using namespace Engine;

// Has no behaviour of its own. It serves as the target that handlers are tied to, so they can be
// removed or skipped along with it.
struct Listener : Component {};

// A screen of 800x600 with one panel canvas under it.
struct UiScene {
    // The members below are built in this order and each uses earlier ones: the scene comes from
    // the driver, the panel hangs under the root, and the canvases go onto those objects.
    TestSupport::FrameDriver driver;
    Scene& scene = *driver.scene;
    GameObject& root = scene.CreateObject("Root");
    Canvas& rootCanvas = root.AddComponent<Canvas>();
    GameObject& panel = scene.CreateObject("Panel", &root.transform());
    Canvas& panelCanvas = panel.AddComponent<Canvas>();
    Listener& listener = scene.CreateObject("Listener").AddComponent<Listener>();

    // Every expected screen coordinate in the layout tests depends on this size.
    UiScene() { rootCanvas.screenSize = {800, 600}; }

    // Puts the new widget on its own object under the panel with a rectangle already in place. The
    // references stay usable only as long as the object lives in the scene.
    template <class T>
    T& Widget(const char* name) {
        auto& go = scene.CreateObject(name, &panel.transform());
        go.AddComponent<RectTransform>();
        return go.AddComponent<T>();
    }
};

TEST(UiButton, ClickReachesListenersOnlyWhenUsable) {
    UiScene ui;
    auto& button = ui.Widget<Button>("Play");
    int clicks = 0;
    button.onClick.AddListener(&ui.listener, [&] { ++clicks; });
    ui.scene.Boot();

    // Each case carries its own undo, so exactly one thing blocks the button at a time and the
    // next case starts from a usable button.
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    const Case blockers[] = {
        {"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
        {"object inactive", [&] { button.gameObject().SetActive(false); }, [&] { button.gameObject().SetActive(true); }},
        {"component disabled", [&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {"panel canvas off", [&] { ui.panelCanvas.SetEnabled(false); }, [&] { ui.panelCanvas.SetEnabled(true); }},
        {"root canvas off", [&] { ui.rootCanvas.SetEnabled(false); }, [&] { ui.rootCanvas.SetEnabled(true); }},
    };
    for (const auto& c : blockers) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.block();
        // Click reports whether the button accepted it, so the return value and the counter are
        // checked against each other.
        EXPECT_FALSE(button.Click());
        EXPECT_EQ(clicks, 0);
        c.unblock();
        EXPECT_TRUE(button.Click());
        // Exactly one: the click refused while blocked was dropped, not saved up for later.
        EXPECT_EQ(clicks, 1);
    }
}

TEST(UiButton, ListenersAreRemovedPerTargetAndSkippedOnceTheTargetIsDestroyed) {
    UiScene ui;
    auto& button = ui.Widget<Button>("Play");
    auto& other = ui.scene.CreateObject("Other").AddComponent<Listener>();
    std::vector<std::string> calls;
    button.onClick.AddListener(&ui.listener, [&] { calls.push_back("a1"); });
    button.onClick.AddListener(&other, [&] { calls.push_back("b"); });
    // The same target registers twice with another one in between, which shows that calls follow
    // the order of registration and are not grouped by target.
    button.onClick.AddListener(&ui.listener, [&] { calls.push_back("a2"); });
    ui.scene.Boot();

    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));

    calls.clear();
    // One call removes both "a1" and "a2", since removal goes by target and not by handler.
    button.onClick.RemoveListeners(&ui.listener);
    button.Click();
    EXPECT_EQ(calls, std::vector<std::string>{"b"});

    calls.clear();
    ui.scene.Destroy(other.gameObject());  // forgot to remove its handler
    // This click comes while the target is marked for destruction but before the frame ends, the
    // one after the step when it is gone. The handler must be skipped both times.
    button.Click();
    ui.driver.Step();
    button.Click();
    EXPECT_TRUE(calls.empty());
}

TEST(UiButton, HandlersAddedDuringAClickWaitForTheNextClick) {
    UiScene ui;
    auto& button = ui.Widget<Button>("Play");
    int late = 0;
    // Each click adds one more handler. The second click runs the one added by the first and adds
    // another, which must wait, so `late` is 1 and not 2.
    button.onClick.AddListener(&ui.listener, [&] { button.onClick.AddListener(&ui.listener, [&] { ++late; }); });
    ui.scene.Boot();
    button.Click();
    EXPECT_EQ(late, 0);
    button.Click();
    EXPECT_EQ(late, 1);
}

TEST(UiToggle, NotifiesOnlyOnChangeAndSilentlyWhenAsked) {
    UiScene ui;
    auto& toggle = ui.Widget<Toggle>("Music");
    auto& check = ui.scene.CreateObject("Check", &toggle.transform()).AddComponent<Image>();
    // The check mark follows the toggle's state by being enabled or disabled, and after boot it
    // already shows the initial off state.
    toggle.graphic = &check;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener(&ui.listener, [&](bool on) { seen.push_back(on); });
    ui.scene.Boot();
    EXPECT_FALSE(check.enabled());

    // Silent means only that no event is sent: the state and the check mark still change.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(true);  // no change, no call
    EXPECT_TRUE(seen.empty());
    // The toggle is on at this point, so the click turns it off and the one recorded event is
    // false.
    EXPECT_TRUE(toggle.Click());
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(check.enabled());
}

TEST(UiToggle, GroupTurnsTheOldMemberOffBeforeTheNewOneReportsOn) {
    UiScene ui;
    auto& group = ui.panel.AddComponent<ToggleGroup>();
    auto& a = ui.Widget<Toggle>("A");
    auto& b = ui.Widget<Toggle>("B");
    std::vector<std::string> log;
    a.onValueChanged.AddListener(&ui.listener, [&](bool on) { log.push_back(std::string("A") + (on ? "+" : "-")); });
    b.onValueChanged.AddListener(&ui.listener, [&](bool on) {
        log.push_back(std::string("B") + (on ? "+" : "-"));
        // Checked inside the handler because the order matters here: when B reports on, A must
        // already read as off, so a listener never sees two members on.
        if (on) {
            EXPECT_FALSE(a.isOn());
        }
    });
    a.SetGroup(&group);
    b.SetGroup(&group);
    ui.scene.Boot();

    a.Click();
    b.Click();
    // The first click gives "A+". The second first turns A off, with its own event, and then
    // reports B.
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+"}));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&b});

    log.clear();
    b.Click();  // the group keeps one member on
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(log.empty());

    a.SetIsOnWithoutNotify(true);  // silent for the whole group
    EXPECT_FALSE(b.isOn());
    EXPECT_TRUE(log.empty());

    // With switching off allowed, clicking A, the member that is on, leaves the whole group off.
    group.allowSwitchOff = true;
    a.Click();
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(UiToggle, DestroyedMemberLeavesItsGroup) {
    UiScene ui;
    auto& group = ui.panel.AddComponent<ToggleGroup>();
    auto& a = ui.Widget<Toggle>("A");
    auto& b = ui.Widget<Toggle>("B");
    a.SetGroup(&group);
    b.SetGroup(&group);
    ui.scene.Boot();
    ui.scene.Destroy(a.gameObject());
    // The destroyed toggle is freed in this step, and the group must have dropped its pointer by
    // then, or its list would still name a dead object. The click afterwards works through that
    // list.
    ui.driver.Step();
    EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{&b});
    b.Click();
    EXPECT_TRUE(b.isOn());
}

TEST(UiSlider, ValueStaysInRangeAndRangeChangesReclamp) {
    UiScene ui;
    auto& slider = ui.Widget<Slider>("Progress");
    std::vector<float> seen;
    slider.onValueChanged.AddListener(&ui.listener, [&](float v) { seen.push_back(v); });
    ui.scene.Boot();

    // Raising the maximum leaves the value within range, so this sends no event and does not
    // appear in `seen`.
    slider.SetMaxValue(10);
    slider.SetValue(12);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    slider.SetValue(-1);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.SetValue(7.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    // The value 7.5 no longer fits and is pulled down to 5. That counts as a change and is
    // reported as the fourth event.
    slider.SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider.value(), 5);
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 7.5f, 5}));
    slider.wholeNumbers = true;
    // 2.6 is rounded to 3, which is inside the range ending at 5. The event count stays at four
    // because the call is silent.
    slider.SetValueWithoutNotify(2.6f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(UiRectTransform, CornersAreScreenPixelsFromAnchorsPivotAndScale) {
    UiScene ui;
    auto& boxObject = ui.scene.CreateObject("Box", &ui.panel.transform());
    auto& box = boxObject.AddComponent<RectTransform>();
    // The box is anchored to the panel's centre, so its own centre is (400 + 10, 300 + 20) = (410,
    // 320). Half of 100x50 on each side gives x from 360 to 460 and y from 295 to 345.
    box.anchoredPosition = {10, 20};
    box.sizeDelta = {100, 50};
    auto& childObject = ui.scene.CreateObject("Fill", &boxObject.transform());
    auto& fill = childObject.AddComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    // With the anchors spread over the whole parent, sizeDelta is added to the parent's size: 100
    // - 10 = 90 and 50 - 10 = 40.
    fill.sizeDelta = {-10, -10};  // 5 px margin on each side
    ui.scene.Boot();

    const auto c = box.GetWorldCorners();  // centre of 800x600 is (400, 300)
    // The corners run from the minimum corner to minimum x with maximum y, then the maximum
    // corner, then maximum x with minimum y.
    EXPECT_EQ(c[0], (Vector3{360, 295, 0}));
    EXPECT_EQ(c[1], (Vector3{360, 345, 0}));
    EXPECT_EQ(c[2], (Vector3{460, 345, 0}));
    EXPECT_EQ(c[3], (Vector3{460, 295, 0}));
    EXPECT_EQ(fill.Size(), (Vector2{90, 40}));
    EXPECT_EQ(fill.ScreenMin(), (Vector2{365, 300}));

    // The pivot stays at (410, 320) while the half size doubles to 100x50, so x runs from 310 to
    // 510 and y from 270 to 370.
    boxObject.transform().SetLocalScale({2, 2, 1});  // grows about the pivot
    EXPECT_EQ(box.ScreenMin(), (Vector2{310, 270}));
    EXPECT_EQ(box.ScreenMax(), (Vector2{510, 370}));

    // Anchors and pivot move to the parent's minimum corner and the offset is cleared, so the box
    // starts at (0, 0) and its maximum equals its size. The scale must be reset as well, or the
    // result would be doubled.
    box.anchorMin = box.anchorMax = box.pivot = {0, 0};
    box.anchoredPosition = {};
    box.SetSize({30, 40});
    boxObject.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(box.ScreenMax(), (Vector2{30, 40}));
}

// A scaled widget grows with everything in it, about its own pivot: a child that fills it fills it still, and
// a child at its centre stays at its centre, grown too (the pulsing Play button's caption stays centred).
TEST(UiRectTransform, ChildrenGrowWithTheirScaledParentAboutItsPivot) {
    UiScene ui;
    auto& buttonObject = ui.scene.CreateObject("Button", &ui.panel.transform());
    auto& button = buttonObject.AddComponent<RectTransform>();
    button.sizeDelta = {200, 60};  // centred on (400, 300)
    auto& fillObject = ui.scene.CreateObject("Caption", &buttonObject.transform());
    auto& fill = fillObject.AddComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {};
    // The mark sits below an object without a rectangle. It must still be placed around the
    // button's centre and take on the button's scale.
    auto& dotObject = ui.scene.CreateObject("Group", &buttonObject.transform());  // no rectangle of its own
    auto& markObject = ui.scene.CreateObject("Mark", &dotObject.transform());
    auto& mark = markObject.AddComponent<RectTransform>();
    mark.sizeDelta = {20, 10};
    ui.scene.Boot();

    // Around (400, 300) the half size 100x30 becomes 150x45, which gives 250 to 550 and 255 to
    // 345. The mark's 20x10 becomes 30x15 around the same centre.
    buttonObject.transform().SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_EQ(button.ScreenMin(), (Vector2{250, 255}));
    EXPECT_EQ(button.ScreenMax(), (Vector2{550, 345}));
    EXPECT_EQ(fill.ScreenMin(), button.ScreenMin());
    EXPECT_EQ(fill.ScreenMax(), button.ScreenMax());
    EXPECT_EQ(mark.ScreenMin(), (Vector2{385, 292.5f}));
    EXPECT_EQ(mark.ScreenMax(), (Vector2{415, 307.5f}));
    EXPECT_EQ(fill.Size(), (Vector2{200, 60}));  // laid out unscaled

    dotObject.transform().SetLocalScale({2, 2, 1});  // a plain object's scale counts with the widget below it
    // The scales multiply: 1.5 * 2 = 3 turns the mark's 20x10 into 60x30, that is 370 to 430 and
    // 285 to 315.
    EXPECT_EQ(mark.ScreenMin(), (Vector2{370, 285}));
    EXPECT_EQ(mark.ScreenMax(), (Vector2{430, 315}));
}

TEST(UiImage, NativeSizeAndTint) {
    UiScene ui;
    auto& image = ui.Widget<Image>("Flag");
    ui.scene.Boot();
    image.sprite = Sprite{"flag_english", {64, 48}};
    // Takes the size from the sprite, so the sprite has to be assigned first. Afterwards the size
    // is an ordinary one and can be changed freely, here to half.
    image.SetNativeSize();
    EXPECT_EQ(image.Size(), (Vector2{64, 48}));
    image.SetSize(image.Size() * 0.5f);
    EXPECT_EQ(image.Size(), (Vector2{32, 24}));
}

TEST(UiLabel, KeepsMarkupVerbatim) {
    UiScene ui;
    auto& label = ui.Widget<Label>("Text");
    // Mixes tags with Cyrillic text, so stripping, reordering or re-encoding anything would change
    // the string and fail the comparison.
    const std::string text = "<mspace=mspace=40><color=#00FF00>При</color>вет<nobr> x</nobr>";
    label.SetText(text);
    EXPECT_EQ(label.text(), text);
}

// Accepts letters, digits and the underscore; upper-cases Latin letters to show that it may change the text.
struct NameValidator : IInputValidator {
    // The validator edits the text itself: it inserts the character at the caret and moves the
    // caret on. Returning 0 rejects the character and leaves both untouched. The caret is used as
    // a byte index and the character is narrowed to char, which works because only ASCII gets past
    // the check.
    char32_t Validate(std::string& text, int& caret, char32_t ch) override {
        const bool ok = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') || ch == U'_';
        if (!ok) return 0;
        if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
        text.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(ch));
        ++caret;
        return ch;
    }
};

TEST(UiInputField, TypedCharactersPassTheValidatorAndEndEditReportsTheText) {
    UiScene ui;
    auto& field = ui.Widget<InputField>("Name");
    NameValidator validator;
    field.validator = &validator;
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener(&ui.listener, [&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener(&ui.listener, [&](const std::string& t) { ends.push_back(t); });
    ui.scene.Boot();

    // Of the nine characters, a, b, c, the underscore and 1 are accepted, while the dash, the
    // space, the exclamation mark and the Cyrillic letter are rejected. The change event fires
    // once per accepted character, hence five.
    field.TypeText("ab-c !д_1");
    EXPECT_EQ(field.text(), "ABC_1");
    EXPECT_EQ(changes.size(), 5u);
    // The end of editing is reported separately, once, with the text as the validator left it.
    field.EndEdit();
    EXPECT_EQ(ends, std::vector<std::string>{"ABC_1"});

    field.interactable = false;
    // A field that is not interactable refuses the character before the text changes, even though
    // the validator would accept x.
    EXPECT_FALSE(field.TypeCharacter(U'x'));
    EXPECT_EQ(field.text(), "ABC_1");
}

TEST(UiInputField, LimitAndBackspaceCountCodePoints) {
    UiScene ui;
    auto& field = ui.Widget<InputField>("Name");
    field.characterLimit = 3;
    ui.scene.Boot();
    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would cut the
    // text inside the second letter. Backspace must likewise remove both bytes of the last letter.
    field.TypeText("Жёлтый");
    EXPECT_EQ(field.text(), "Жёл");
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.text(), "Жё");
    // Text set from code is cut to the limit as well, not only typed text.
    field.SetTextWithoutNotify("abcdef");
    EXPECT_EQ(field.text(), "abc");
}

TEST(UiScrollArea, NormalisedPositionMovesTheContent) {
    UiScene ui;
    auto& viewObject = ui.scene.CreateObject("View", &ui.panel.transform());
    auto& view = viewObject.AddComponent<RectTransform>();
    view.sizeDelta = {200, 100};
    auto& scroll = viewObject.AddComponent<ScrollArea>();
    auto& contentObject = ui.scene.CreateObject("Content", &viewObject.transform());
    auto& content = contentObject.AddComponent<RectTransform>();
    // Hanging the content from the view's top left corner makes anchoredPosition.y the distance
    // scrolled down: 0 shows the top.
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    content.sizeDelta = {200, 500};
    scroll.content = &content;
    scroll.horizontal = false;
    std::vector<float> seen;
    scroll.onValueChanged.AddListener(&ui.listener, [&](Vector2 p) { seen.push_back(p.y); });
    ui.scene.Boot();

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    // The content is 500 high and the view 100, so it can move by 400. Position 1 is the top with
    // y = 0, position 0 is the bottom with y = 400, and 0.5 gives 200.
    scroll.SetVerticalNormalizedPosition(0);  // bottom in view
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 400);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 200);
    // From 200 a drag of 1000 would reach 1200, so it stops at the limit of 400.
    scroll.Drag({50, 1000});  // clamped; horizontal does not scroll
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 400);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);
    // One event for each of the three moves, the drag included, and it carries the clamped
    // normalised position.
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 0}));
}

TEST(UiEventTrigger, DeliversToEntriesOfTheMatchingKind) {
    UiScene ui;
    auto& trigger = ui.Widget<EventTrigger>("Stop");
    trigger.triggers.resize(2);
    trigger.triggers[0].eventID = EventTriggerType::PointerDown;
    trigger.triggers[1].eventID = EventTriggerType::PointerUp;
    std::vector<std::string> log;
    // The event's own data must arrive at the handler, so the x position goes into the log: 5
    // gives "down 5".
    trigger.triggers[0].callback.AddListener(&ui.listener, [&](const PointerEvent& e) { log.push_back("down " + std::to_string(int(e.position.x))); });
    trigger.triggers[1].callback.AddListener(&ui.listener, [&](const PointerEvent&) { log.push_back("up"); });
    ui.scene.Boot();
    PointerEvent press;
    press.position = {5, 6};
    trigger.OnPointerDown(press);
    trigger.OnPointerUp(PointerEvent{});
    // An inactive object delivers nothing, so the second press leaves no trace in the log.
    trigger.gameObject().SetActive(false);
    trigger.OnPointerDown(PointerEvent{});
    EXPECT_EQ(log, (std::vector<std::string>{"down 5", "up"}));
}

TEST(UiSelection, SelectedControlIsUsableAndReadsAsNoneOnceDestroyed) {
    UiScene ui;
    // The selection is kept by a component in the scene, which the controls and the lookup at the
    // end share.
    ui.root.AddComponent<UiSelection>();
    auto& a = ui.Widget<Button>("A");
    auto& b = ui.Widget<Button>("B");
    b.interactable = false;
    ui.scene.Boot();
    EXPECT_TRUE(a.Select());
    // A control that is not interactable refuses selection, and the refusal leaves A selected.
    EXPECT_FALSE(b.Select());
    EXPECT_TRUE(a.IsSelected());
    ui.scene.Destroy(a.gameObject());
    // No frame is stepped after Destroy, so the selection must read as none right away, before the
    // object is freed.
    EXPECT_EQ(UiSelection::Of(ui.scene)->Selected(), nullptr);
}

}  // namespace
