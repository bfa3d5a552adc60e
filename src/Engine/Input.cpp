/*
 * Scripted frames wait in a queue and leave it oldest first, one per poll. The per-frame poll
 * empties the snapshot, then lets the source, if set, fill it.
 */
#include "Engine/Input.h"

namespace Engine {

void ScriptedInputSource::QueueText(std::u16string text) {
    InputSnapshot frame;
    frame.typedText = std::move(text);
    // Empty text still queues a frame, but one in which no key went down.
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

void ScriptedInputSource::QueueIdle(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

void Input::Poll() {
    // Reset field by field rather than replacing the snapshot, so the text buffer keeps its capacity.
    current_.typedText.clear();
    current_.keysHeld.reset();
    current_.keysDown.reset();
    current_.anyKeyHeld = current_.anyKeyDown = false;
    current_.pointerHeld = current_.pointerDown = current_.pointerUp = false;
    current_.pointerPosition = {};
    if (source_) source_->PollInto(current_);
    // Covers a source that reports a quick tap as down but no longer held.
    if (current_.pointerDown) current_.pointerHeld = true;
}

}  // namespace Engine
