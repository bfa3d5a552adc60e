#pragma once
// Which SDL keys mean what to the game and to its UI.

#include <SDL2/SDL_keycode.h>

#include <optional>

#include "Engine/Input.h"
#include "Frontend/UiEvents.h"

namespace Frontend {

// The engine key a physical key holds down (Tab, Return, Backspace, Escape, Space), if any.
[[nodiscard]] std::optional<Engine::KeyCode> EngineKeyOf(SDL_Keycode key);
// What the key does to the UI: Return and keypad Enter submit, Escape cancels, Backspace erases.
[[nodiscard]] std::optional<UiKey> UiKeyOf(SDL_Keycode key);
// F11, or Alt+Return, switches between window and full screen.
[[nodiscard]] bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers);

}  // namespace Frontend
