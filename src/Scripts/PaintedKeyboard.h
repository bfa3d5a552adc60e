#pragma once
// Shows the painted on-screen keyboard while a typing mode that types on it has its input open, in the
// layout of the chosen language (Russian or English).
//
// It hears the modes' input announcements (_invokers: the modes' level managers): an opening of its own
// input kind enables the keyboard's canvas; a closing, or an opening of another kind, disables it. It follows
// the language manager's LanguageChanged from the moment it wakes (the subscription ends with it).

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Signal.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"
#include "Scripts/Enum/InputSystem.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine

namespace Assets::Scripts::Managers {
class LocalizationManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts {

class PaintedKeyboard : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    Enum::InputSystem _inputType = Enum::InputSystem::Keyboard;
    Engine::Canvas* _keyboardCanvas = nullptr;
    Managers::LocalizationManager* _localizationManager = nullptr;
    Engine::GameObject* _russianKeyboard = nullptr;
    Engine::GameObject* _englishKeyboard = nullptr;

    void RequireUpdate(const Packer& args) override;
    void EnableKeyboard(bool isEnable);

    void Awake() override;

private:
    void OnLanguageChanged();
    Engine::Subscription languageSubscription_;
};

}  // namespace Assets::Scripts
