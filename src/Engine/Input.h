#pragma once
// Keyboard and pointer input as one snapshot per frame. An IInputSource (the SDL window, a script in tests,
// nothing in headless mode) is polled once per frame in the Input phase, before pointer/UI events and every
// per-frame step (FrameOrder.h); during the rest of the frame every reader sees the same snapshot.
//
// The typed text is UTF-16 code units in typing order (a character outside the Basic Multilingual Plane is
// two units). "Any key" counts the primary pointer button too, so a tap counts as a key going down.

#include <bitset>
#include <deque>
#include <string>

#include "Engine/Math.h"

namespace Engine {

enum class KeyCode : unsigned { Tab, Return, Backspace, Escape, Space, Count };

struct InputSnapshot {
    // The text typed during this frame, in UTF-16 code units, in typing order.
    std::u16string typedText;
    std::bitset<static_cast<unsigned>(KeyCode::Count)> keysHeld;
    // The keys that went down this frame (a press and its release between two frames still counts).
    std::bitset<static_cast<unsigned>(KeyCode::Count)> keysDown;
    // Any key or the primary pointer button is held / went down this frame.
    bool anyKeyHeld = false;
    bool anyKeyDown = false;
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition;  // screen pixels, origin bottom left
};

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Called once per frame; returns what happened since the previous poll.
    virtual InputSnapshot Poll() = 0;
    // Fills `frame` (handed over empty, its text buffer keeping its capacity). Sources that type every
    // frame override this to append into the buffer, so that polling allocates nothing once warm.
    virtual void PollInto(InputSnapshot& frame) { frame = Poll(); }
};

// Input that a test or a demo scripts frame by frame; a frame with nothing queued is empty.
class ScriptedInputSource final : public IInputSource {
public:
    // Queues the next frame's snapshot.
    void Queue(InputSnapshot frame) { frames_.push_back(std::move(frame)); }
    // Queues a frame in which `text` is typed (and so a key went down).
    void QueueText(std::u16string text);
    // Queues `frames` frames with nothing happening.
    void QueueIdle(int frames = 1);
    [[nodiscard]] std::size_t Pending() const { return frames_.size(); }
    InputSnapshot Poll() override;

private:
    std::deque<InputSnapshot> frames_;
};

class Input {
public:
    [[nodiscard]] const InputSnapshot& Current() const { return current_; }
    [[nodiscard]] const std::u16string& InputString() const { return current_.typedText; }
    [[nodiscard]] bool GetKey(KeyCode key) const { return current_.keysHeld.test(static_cast<unsigned>(key)); }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return current_.keysDown.test(static_cast<unsigned>(key)); }
    [[nodiscard]] bool AnyKey() const { return current_.anyKeyHeld || current_.pointerHeld; }
    [[nodiscard]] bool AnyKeyDown() const { return current_.anyKeyDown || current_.pointerDown; }
    [[nodiscard]] bool PointerHeld() const { return current_.pointerHeld; }
    [[nodiscard]] bool PointerDown() const { return current_.pointerDown; }
    [[nodiscard]] bool PointerUp() const { return current_.pointerUp; }
    [[nodiscard]] Vector2 PointerPosition() const { return current_.pointerPosition; }

    void SetSource(IInputSource* source) { source_ = source; }
    [[nodiscard]] IInputSource* Source() const { return source_; }
    // Reads the source into this frame's snapshot; with no source the snapshot is empty. A pointer that
    // went down this frame is held this frame.
    void Poll();

private:
    IInputSource* source_ = nullptr;
    InputSnapshot current_;
};

}  // namespace Engine
