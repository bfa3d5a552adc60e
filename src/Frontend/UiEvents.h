#pragma once
// Pointer and key events for the UI models, delivered in the frame's PointerEvents phase.
//
// The pointer hits the top-most drawn image, widget or scroll view under it (a card blocks what lies below it); the
// widget that counts is the hit object's nearest Selectable. A press and a release on the same widget is
// a click (buttons, toggles, focusing an input field); a slider follows a held pointer; a scroll area
// follows the wheel and a held drag. Return presses the Submit button and Escape the Cancel button of the
// top-most canvas that has usable buttons; while an input field has the focus, typed text and Backspace go
// to it and Return ends its edit. A press where no UI is hits the world: the components of the first object
// whose collider the main camera's ray meets is the pressed object. Press and release go up from the pressed
// object to the first object with a component that handles pointer events (Component::HandlesPointer), as a
// scroll view's trigger hears a press on a card inside it; that object's components get OnPointerDown, and
// OnPointerUp when the pointer is released. Holds only weak handles: widgets may be destroyed between frames.

#include <string>
#include <vector>

#include "Engine/FrameOrder.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Selectable.h"
#include "Frontend/UiTree.h"

namespace Frontend {

enum class UiKey { Submit, Cancel, Backspace };

// What the window gathered for the UI during one frame, besides the input snapshot.
struct UiFrameInput {
    float wheel = 0;            // notches, positive away from the player (scrolls up)
    std::vector<UiKey> keys;    // in order
    std::string text;           // UTF-8 typed this frame
};

class UiEventSystem final : public Engine::IFrameSystem {
public:
    // Hands over the next frame's window input (the snapshot is read from the scene).
    void SetFrameInput(UiFrameInput input) { input_ = std::move(input); }
    void RunPhase(Engine::FramePhase phase, Engine::Scene& scene) override;
    // Delivers events for the scene's current input snapshot and the frame input; RunPhase calls it.
    void Deliver(Engine::Scene& scene);

    [[nodiscard]] Engine::Selectable* Hovered() const { return hovered_.Get(); }
    [[nodiscard]] Engine::Selectable* Pressed() const { return pressed_.Get(); }
    [[nodiscard]] Engine::InputField* Focused() const { return focused_.Get(); }
    // True while typed text belongs to an input field rather than to the game.
    [[nodiscard]] bool TextGoesToField() const { return focused_.Get() != nullptr; }

private:
    struct Hit {
        Engine::GameObject* object = nullptr;  // top-most drawn image or widget
        Engine::Selectable* widget = nullptr;
    };
    Hit HitTest(const Engine::Scene& scene, Engine::Vector2 p);
    static Engine::GameObject* WorldObjectAt(const Engine::Scene& scene, Engine::Vector2 p);
    void PressKey(Engine::Scene& scene, UiKey key);
    void Focus(Engine::InputField* field);

    CanvasIndex canvases_;
    UiFrameInput input_;
    Engine::Ref<Engine::Selectable> hovered_;
    Engine::Ref<Engine::Selectable> pressed_;
    Engine::Ref<Engine::InputField> focused_;
    Engine::Ref<Engine::GameObject> pressedObject_;
    Engine::Ref<Engine::GameObject> pointerHandler_;  // where the press went, and the release goes
    Engine::Vector2 lastPointer_;
    bool dragging_ = false;
};

}  // namespace Frontend
