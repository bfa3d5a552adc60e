#pragma once
// Lets the player type by tapping letter objects of the 3D scene while a mode that types by tapping has its
// input open: a tap casts a ray from the main camera through the pointer; a hit object carrying an
// IInputPointer is told first (OnPointed) and its letter is then typed (WLM_Input::AddInput, unescaped by the
// regular-expression rules, so a lone backslash is typed as itself). A hit without a letter, or no hit, does
// nothing. The openings and closings come from the modes' input announcements (_invokers).

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Ref.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Enum/InputSystem.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Assets::Scripts::Helpers::InputServices {

class PointerInputHandler : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    Enum::InputSystem _inputType = Enum::InputSystem::Raycast;

    void RequireUpdate(const Packer& args) override;
    [[nodiscard]] bool IsHandlerActive() const { return _isHandlerActive; }

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Camera> camera;  // the main camera when the handler woke
    bool _isHandlerActive = false;
};

}  // namespace Assets::Scripts::Helpers::InputServices
