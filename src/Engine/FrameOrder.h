#pragma once
// The order of one frame. Scene::Step runs these phases, in this order, every frame; the rest of the game
// relies on it.
//
//   1. FrameCounter     the frame counter goes up by one (the first frame is frame 1)
//   2. Clocks           scaled and unscaled time advance; real time is read from the clock
//   3. MainThreadTasks  work posted from other threads since the last frame runs, in posting order
//   4. Input            the input source is polled into this frame's snapshot
//   5. PointerEvents    pointer presses/releases and UI events are delivered (before any per-frame step)
//   6. FixedSteps       zero or more fixed steps: physics contacts, then FixedUpdate of every live component
//   7. PerFrame         components that became live since the last frame Start; then Update, creation order
//   8. Routines         timed routines whose wait is over resume (next frame, seconds, real seconds, until)
//   9. Tweens           the tween runner advances (Tween/TweenRunner.h; the scene's first system here)
//  10. AfterFrame       LateUpdate of every live component
//  11. Rendering        the renderer (a window, or nothing in headless mode) draws the scene
//  12. EndOfFrame       routines waiting for the end of the frame resume
//  13. Destruction      objects and components destroyed during the frame are disabled, told, and freed
//
// Start is also run for pending components right before the fixed steps, so a component never gets a
// FixedUpdate or Update before its Start. A component that became live during this frame's per-frame steps
// starts next frame (it gets no LateUpdate before its Start either). Once Destroy is asked for a component
// (or its object) it gets no more per-frame steps and its routines no longer resume.
// The start-up passes (Awake, OnEnable and Start of the components assembled before the scene boots) run
// before frame 1 and belong to its input: text a component injects into the typing engine then (WLM_Input's
// AddInput) is typed in frame 1, after the engine's typed text of that frame, and a read of the frame's
// characters before frame 1 yields none (tests/Wordloom/WLM_InputTest.cpp).
// tests/Engine/FrameOrderTest.cpp records what a probe component sees across frames.

namespace Engine {

enum class FramePhase {
    FrameCounter,
    Clocks,
    MainThreadTasks,
    Input,
    PointerEvents,
    FixedSteps,
    PerFrame,
    Routines,
    Tweens,
    AfterFrame,
    Rendering,
    EndOfFrame,
    Destruction,
};

// Systems that are not components (UI event delivery, physics contacts, the tween runner, the renderer)
// hook into the phases that belong to them. PointerEvents, FixedSteps (once per fixed step, before the
// components' FixedUpdate), Tweens and Rendering call their hooks.
class Scene;
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void RunPhase(FramePhase phase, Scene& scene) = 0;
};

}  // namespace Engine
