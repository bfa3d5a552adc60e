#pragma once
// Collects a window's keyboard and pointer events between two frames into the engine's input snapshot and
// the UI's frame input. Committed text arrives as UTF-8 and is typed as UTF-16; composition text (an input
// method still choosing) never reaches it.

#include <SDL2/SDL_keycode.h>

#include <bitset>

#include "Engine/Input.h"
#include "Frontend/UiEvents.h"

namespace Frontend {

class InputGatherer {
public:
    void Text(const char* utf8);
    void KeyDown(SDL_Keycode key, bool repeat);
    void KeyUp(SDL_Keycode key);
    void PointerMoved(Engine::Vector2 logical) { pointer_ = logical; }
    void PointerButton(bool down, Engine::Vector2 logical);
    void Wheel(float notches) { ui_.wheel += notches; }
    // The window lost the keyboard: nothing stays held.
    void FocusLost();

    // Moves what was gathered into `frame`; the typed text goes to the game only when `textToGame`.
    void PollInto(Engine::InputSnapshot& frame, bool textToGame);
    // The UI's share since the last call.
    UiFrameInput TakeUi();

private:
    Engine::InputSnapshot pending_;
    UiFrameInput ui_;
    std::bitset<static_cast<unsigned>(Engine::KeyCode::Count)> held_;
    std::bitset<static_cast<unsigned>(Engine::KeyCode::Count)> down_;  // since the last poll
    int keysDown_ = 0;
    bool pointerHeld_ = false;
    Engine::Vector2 pointer_;
};

}  // namespace Frontend
