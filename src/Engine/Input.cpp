#include "Engine/Input.h"

namespace Engine {

void ScriptedInputSource::QueueText(std::u16string text) {
    InputSnapshot frame;
    frame.typedText = std::move(text);
    frame.anyKeyDown = !frame.typedText.empty();
    frame.anyKeyHeld = frame.anyKeyDown;
    frames_.push_back(std::move(frame));
}

InputSnapshot ScriptedInputSource::Poll() {
    if (frames_.empty()) return {};
    InputSnapshot frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

void Input::Poll() {
    current_ = source_ ? source_->Poll() : InputSnapshot{};
    if (current_.pointerDown) current_.pointerHeld = true;
}

}  // namespace Engine
