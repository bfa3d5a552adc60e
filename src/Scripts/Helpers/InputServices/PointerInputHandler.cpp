/*
 * Turns taps on letter objects into typed input. RequireUpdate only sets a flag from the open and
 * close announcements; Update polls the pointer and does nothing while that flag is off. A press
 * is then traced from screen point to ray to collider to letter, and the trace ends quietly at the
 * first step that yields nothing.
 */
#include "Scripts/Helpers/InputServices/PointerInputHandler.h"

#include <string>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/Text/RegexUnescape.h"
#include "Scripts/Helpers/InputServices/IInputPointer.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"

namespace Assets::Scripts::Helpers::InputServices {

void PointerInputHandler::RequireUpdate(const Packer& args) {
    // An opening for another input type turns this handler off, even without a closing
    // announcement in between.
    if (args.Event == Enum::InputEvent::OnInputSystemOpened)
        _isHandlerActive = args.Sender.InputType == _inputType;
    else if (args.Event == Enum::InputEvent::OnInputSystemClosed)
        _isHandlerActive = false;
}

void PointerInputHandler::Awake() { camera = Engine::Camera::Main(scene()); }

void PointerInputHandler::Update() {
    if (!_isHandlerActive || !scene().input().PointerDown()) return;
    // A camera made after the handler was not live yet when it woke: then the main camera of the moment.
    Engine::Camera* cam = camera ? camera.Get() : Engine::Camera::Main(scene());
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::Of(scene());
    if (!cam || !physics) return;
    const Engine::Vector2 pointer = scene().input().PointerPosition();
    Engine::RaycastHit hit;
    // Triggers count: letter objects may be sensors rather than solid bodies.
    if (!physics->Raycast(cam->ScreenPointToRay({pointer.x, pointer.y, 0}), hit,
                          std::numeric_limits<float>::infinity(), Engine::kAllLayers, Engine::TriggerQuery::Collide))
        return;
    auto* pointed = hit.collider ? hit.collider->gameObject().GetComponent<IInputPointer>() : nullptr;
    if (!pointed) return;
    pointed->OnPointed();
    // Letter is read after OnPointed, so a letter changed by that call is typed in its new form.
    Wordloom::WLM_Input::AddInput(Engine::Text::RegexUnescape(std::u16string(1, pointed->Letter())));
}

}  // namespace Assets::Scripts::Helpers::InputServices
