/*
 * Translates SDL key codes through two independent switches, so that one key such as Return can
 * yield both an engine key and a UI action, and keys without a meaning give an empty optional.
 */
#include "Frontend/KeyMap.h"

namespace Frontend {

std::optional<Engine::KeyCode> EngineKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_TAB: return Engine::KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Engine::KeyCode::Return;
        case SDLK_BACKSPACE: return Engine::KeyCode::Backspace;
        case SDLK_ESCAPE: return Engine::KeyCode::Escape;
        case SDLK_SPACE: return Engine::KeyCode::Space;
        default: return std::nullopt;
    }
}

std::optional<UiKey> UiKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return UiKey::Submit;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return UiKey::Cancel;
        case SDLK_BACKSPACE: return UiKey::Backspace;
        default: return std::nullopt;
    }
}

bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers) {
    // KMOD_ALT holds the bits of both Alt keys, so either one is enough.
    return key == SDLK_F11 || (key == SDLK_RETURN && (modifiers & KMOD_ALT) != 0);
}

}  // namespace Frontend
