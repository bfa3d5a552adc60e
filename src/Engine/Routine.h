#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the scene once per frame.
//
//   Engine::Routine Blink(Lamp& lamp) {
//       for (;;) { lamp.Toggle(); co_await Engine::Seconds(0.5f); }
//   }
//   StartRoutine(Blink(*this));
//
// Rules:
//  - StartRoutine runs the routine at once, up to its first co_await, and returns a handle to stop it.
//  - Waits: NextFrame() (the Routines phase of the next frame), Seconds(s) (scaled time), RealSeconds(s)
//    (real time), EndOfFrame() (the EndOfFrame phase of this frame), Until(condition) (checked in every
//    Routines phase from the next frame on). co_await of another Routine runs it nested and goes on when it ends.
//  - A routine stops when stopped by handle, by StopAllRoutines, or when its owner's object becomes inactive
//    or is destroyed; its coroutine frame (with its locals) is destroyed then. Disabling the component alone
//    does not stop it. From the moment Destroy is asked for the owner it is no longer resumed.
//  - A routine that throws (or whose Until condition throws) is stopped and logged as an error; the frame
//    goes on.
//  - A routine may stop itself or others; a running frame is destroyed only after it suspends.
//  - A Routine that is never started or awaited destroys its frame without running it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Scene;
struct RoutineRecord;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    [[nodiscard]] Handle Release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; 0 is "none". Stopping a routine that has ended is a no-op.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

struct RoutineRecord {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Scene* scene = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost running/suspended routine
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;     // the frame the wait began in
    double wakeTime = 0;   // for the seconds waits
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter Seconds(double seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
inline detail::WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

// Owned by the scene. Records keep starting order; finished and stopped ones are swept after each resume phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t Count() const;

    // The Routines phase: resumes every routine whose wait is over (not those started during the phase).
    void ResumeTimed();
    // The EndOfFrame phase.
    void ResumeEndOfFrame();

private:
    void Resume(RoutineRecord& r);
    void Finish(RoutineRecord& r);
    void Sweep();
    [[nodiscard]] bool Ready(RoutineRecord& r);
    [[nodiscard]] bool ConditionMet(RoutineRecord& r);

    Scene& scene_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::vector<RoutineRecord*> due_;  // scratch list of one resume phase
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace Engine
