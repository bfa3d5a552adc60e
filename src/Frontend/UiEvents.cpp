/*
 * Turns one frame's pointer, wheel, text and key input into clicks, drags, focus changes and
 * typing. In the pointer phase a hit test finds the front-most blocking object, and where there is
 * none a ray looks for a collider in the world. The press remembers its widget, object and handler
 * in members, and the held and release steps of later frames work from those rather than from what
 * is under the pointer by then. Wheel, text and keys follow the pointer, so they meet the focus a
 * release has just set.
 */
#include "Frontend/UiEvents.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollArea.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Frontend/UiTree.h"

namespace Frontend {
namespace {

constexpr float kWheelStep = 48;  // logical pixels per wheel notch

// A disabled component does not end the search: the walk goes on to the parents. Null in gives
// null out.
template <class T>
T* InSelfOrParents(Engine::GameObject* object) {
    for (Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// An image with alpha 0 lets presses through to what lies behind it, while an enabled selectable
// stops them even if it is not interactable.
bool Blocks(const Engine::GameObject& object) {
    if (auto* image = object.GetComponent<Engine::Image>(); image && image->enabled() && image->color.a > 0) return true;
    // A scroll view takes the presses over its whole area, the gaps between its items too.
    if (auto* scroll = object.GetComponent<Engine::ScrollArea>(); scroll && scroll->enabled()) return true;
    auto* selectable = object.GetComponent<Engine::Selectable>();
    return selectable && selectable->enabled();
}

// The pressed object or its nearest parent with a live component that handles pointer events.
Engine::GameObject* PointerHandler(Engine::GameObject* object) {
    for (Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->IsLive() && c->enabled() && c->HandlesPointer()) return &t->gameObject();
    return nullptr;
}

// Every component still live gets the event, not only the one that made PointerHandler choose this
// object.
void SendPointer(Engine::GameObject* object, bool down, const Engine::PointerEvent& event) {
    if (!object) return;
    // A snapshot: a handler may add or remove components.
    std::vector<Engine::Ref<Engine::Component>> targets;
    for (const auto& c : object->components()) targets.emplace_back(c.get());
    for (const auto& r : targets)
        if (Engine::Component* c = r.Get(); c && c->IsLive()) down ? c->OnPointerDown(event) : c->OnPointerUp(event);
}

}  // namespace

void UiEventSystem::RunPhase(Engine::FramePhase phase, Engine::Scene& scene) {
    if (phase == Engine::FramePhase::PointerEvents) Deliver(scene);
}

Engine::GameObject* UiEventSystem::WorldObjectAt(const Engine::Scene& scene, Engine::Vector2 p) {
    // A tap where no UI is goes into the world: the main camera's ray through it, the first collider hit.
    const Engine::Camera* camera = Engine::Camera::Main(scene);
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(scene);
    if (!camera || !physics) return nullptr;
    Engine::RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit, camera->farClipPlane)) return nullptr;
    return hit.collider ? &hit.gameObject() : nullptr;
}

// Nodes come in draw order and each match overwrites the one before, so the last one drawn wins.
// The widget may be a parent of the object hit, as when a picture inside a button is pressed.
UiEventSystem::Hit UiEventSystem::HitTest(const Engine::Scene& scene, Engine::Vector2 p) {
    Hit hit;
    for (Engine::Canvas* canvas : canvases_.RootsInDrawOrder(scene))
        WalkCanvas(*canvas, [&](const UiNode& node) {
            if (node.rect.Contains(p) && node.clip.Contains(p) && Blocks(*node.object)) hit.object = node.object;
        });
    hit.widget = InSelfOrParents<Engine::Selectable>(hit.object);
    return hit;
}

// The new field is stored before the old one ends its edit, so code run by EndEdit already finds
// the focus moved.
void UiEventSystem::Focus(Engine::InputField* field) {
    Engine::InputField* old = focused_.Get();
    if (old == field) return;
    focused_ = field;
    if (old) old->EndEdit();
    if (field) field->Select();
}

void UiEventSystem::Deliver(Engine::Scene& scene) {
    const Engine::InputSnapshot& in = scene.input().Current();
    const Engine::Vector2 p = in.pointerPosition;
    const Hit hit = HitTest(scene, p);
    hovered_ = hit.widget;
    const Engine::PointerEvent event{p, p - lastPointer_, 0};

    if (in.pointerDown) {
        pressed_ = hit.widget;
        pressedObject_ = hit.object ? hit.object : WorldObjectAt(scene, p);
        pointerHandler_ = PointerHandler(pressedObject_.Get());
        dragging_ = false;
        SendPointer(pointerHandler_.Get(), true, event);
    }
    Engine::Selectable* pressed = pressed_.Get();
    // This runs in the press frame too, so the slider jumps to the pressed spot: on a rect from x
    // 100 to 300, a press at 150 gives 0.25.
    if (in.pointerHeld && pressed) {
        if (auto* slider = dynamic_cast<Engine::Slider*>(pressed)) {
            const auto* rect = slider->gameObject().GetComponent<Engine::RectTransform>();
            if (rect) {
                const float w = rect->ScreenMax().x - rect->ScreenMin().x;
                if (w > 0) slider->Drag((p.x - rect->ScreenMin().x) / w);
            }
        }
    }
    // The press frame is left out because its movement happened before the press. A pressed slider
    // keeps the drag from scrolling the area around it.
    if (in.pointerHeld && !in.pointerDown && !(p == lastPointer_))
        if (auto* scroll = InSelfOrParents<Engine::ScrollArea>(pressedObject_.Get()); scroll && !dynamic_cast<Engine::Slider*>(pressed)) {
            scroll->Drag(p - lastPointer_);
            dragging_ = true;
        }
    if (in.pointerUp) {
        SendPointer(pointerHandler_.Get(), false, event);
        Engine::InputField* newFocus = nullptr;
        // A click needs the release over the widget that was pressed; any scrolling in between,
        // however small, cancels it.
        if (pressed && pressed == hit.widget && !dragging_) {
            if (auto* button = dynamic_cast<Engine::Button*>(pressed)) button->Click();
            else if (auto* toggle = dynamic_cast<Engine::Toggle*>(pressed)) toggle->Click();
            else if (auto* field = dynamic_cast<Engine::InputField*>(pressed); field && field->IsInteractable()) newFocus = field;
        }
        // A release that clicks no input field passes null here, which ends the current edit.
        Focus(newFocus);
        pressed_ = {};
        pressedObject_ = {};
        pointerHandler_ = {};
        dragging_ = false;
    }
    // The wheel scrolls what is under the pointer now, not what was pressed; two notches give a
    // drag of -96 in y.
    if (input_.wheel != 0)
        if (auto* scroll = InSelfOrParents<Engine::ScrollArea>(hit.object)) scroll->Drag({0, -input_.wheel * kWheelStep});

    // Checked before typing, so a field that stopped being interactable gets none of this frame's
    // text.
    if (Engine::InputField* field = focused_.Get(); field && !field->IsInteractable()) Focus(nullptr);
    if (Engine::InputField* field = focused_.Get(); field && !input_.text.empty()) field->TypeText(input_.text);
    for (UiKey key : input_.keys) PressKey(scene, key);
    // Updated last, since the movement sums above need the previous frame's position.
    lastPointer_ = p;
    input_ = {};
}

// A focused field takes the key whole: Return first ends the edit, and only another Return reaches
// a button.
void UiEventSystem::PressKey(Engine::Scene& scene, UiKey key) {
    if (Engine::InputField* field = focused_.Get()) {
        if (key == UiKey::Backspace) field->Backspace();
        else Focus(nullptr);  // Return and Escape end the edit
        return;
    }
    if (key == UiKey::Backspace) return;
    const Engine::ButtonRole wanted = key == UiKey::Submit ? Engine::ButtonRole::Submit : Engine::ButtonRole::Cancel;
    // A Close button answers both Submit and Cancel.
    auto matches = [wanted](const Engine::Button& b) { return b.role == wanted || b.role == Engine::ButtonRole::Close; };
    const auto canvases = canvases_.RootsInDrawOrder(scene);
    // The top-most canvas with any usable button is the one the player looks at; keys act only there.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Engine::Button*> buttons;
        WalkCanvas(**it, [&](const UiNode& node) {
            if (auto* b = node.object->GetComponent<Engine::Button>(); b && b->IsInteractable()) buttons.push_back(b);
        });
        if (buttons.empty()) continue;
        // Searched from the last drawn, and one button at most is clicked. Without a match the key
        // is still used up, so canvases below never see it.
        for (auto b = buttons.rbegin(); b != buttons.rend(); ++b)
            if (matches(**b)) {
                (*b)->Click();
                break;
            }
        return;
    }
}

}  // namespace Frontend
