/*
 * Folds key, text and pointer events into state that lasts (held keys, pointer position) and state
 * that counts only since the last poll (presses, typed text). PollInto hands the game its share
 * and clears the passing part. TakeUi empties the UI's share separately, so neither call takes
 * events from the other.
 */
#include "Frontend/InputGatherer.h"

#include <algorithm>

#include "Engine/Text/Utf.h"
#include "Frontend/KeyMap.h"

namespace Frontend {

void InputGatherer::Text(const char* utf8) {
    pending_.typedText += Engine::Text::ToUtf16(utf8);
    ui_.text += utf8;
}

void InputGatherer::KeyDown(SDL_Keycode key, bool repeat) {
    if (const auto k = EngineKeyOf(key)) {
        held_.set(static_cast<unsigned>(*k));
        if (!repeat) down_.set(static_cast<unsigned>(*k));
    }
    // Held Backspace keeps erasing in a field; Return and Escape act once per press.
    if (const auto ui = UiKeyOf(key); ui && (!repeat || *ui == UiKey::Backspace)) ui_.keys.push_back(*ui);
    if (!repeat) {
        ++keysDown_;
        pending_.anyKeyDown = true;
    }
}

void InputGatherer::KeyUp(SDL_Keycode key) {
    if (const auto k = EngineKeyOf(key)) held_.reset(static_cast<unsigned>(*k));
    // A key pressed before FocusLost zeroed the count may still be released afterwards; the floor
    // keeps the count from going negative.
    keysDown_ = std::max(0, keysDown_ - 1);
}

void InputGatherer::PointerButton(bool down, Engine::Vector2 logical) {
    pointer_ = logical;
    if (down) {
        pointerHeld_ = true;
        pending_.pointerDown = true;
    } else if (pointerHeld_) {
        pointerHeld_ = false;
        pending_.pointerUp = true;
    }
}

void InputGatherer::FocusLost() {
    held_.reset();
    keysDown_ = 0;
    if (pointerHeld_) pending_.pointerUp = true;
    pointerHeld_ = false;
}

void InputGatherer::PollInto(Engine::InputSnapshot& frame, bool textToGame) {
    if (textToGame) frame.typedText.append(pending_.typedText);
    frame.keysHeld = held_;
    frame.keysDown = down_;
    down_.reset();
    frame.anyKeyDown = pending_.anyKeyDown;
    frame.anyKeyHeld = keysDown_ > 0;
    frame.pointerDown = pending_.pointerDown;
    frame.pointerUp = pending_.pointerUp;
    // A press and release between two polls leaves pointerHeld_ false; counting the press gives
    // that one frame down, held and up together.
    frame.pointerHeld = pointerHeld_ || pending_.pointerDown;
    frame.pointerPosition = pointer_;
    pending_.typedText.clear();
    pending_.anyKeyDown = pending_.pointerDown = pending_.pointerUp = false;
}

UiFrameInput InputGatherer::TakeUi() {
    UiFrameInput out = std::move(ui_);
    ui_ = {};
    return out;
}

}  // namespace Frontend
