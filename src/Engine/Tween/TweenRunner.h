#pragma once
// Tweens: values driven from where they are to where they should be over time, advanced by the scene's
// tween runner in the Tweens phase of every frame (FrameOrder.h).
//
//   auto& tweens = scene().tweens();
//   tweens.MoveTo(transform(), goal, 0.5f, {.easing = Engine::Easing::Linear,
//                                           .onComplete = [this] { gameObject().SetActive(false); }});
//   Engine::TweenSequence s = tweens.NewSequence({.onComplete = [this] { Land(); }});
//   s.Then(tweens.JumpTo(item, target, 2, 1, 1.0f)).With(tweens.RotateTo(item, {0, 0, 360}, 1.0f));
//
// Ownership and lifetime
//  - The scene owns its runner (Scene::tweens()); the runner owns every tween. Nothing else frees one.
//  - A tween holds its target (a Transform, or for a value tween the component whose setter it calls) by
//    weak handle. Once the target is destroyed (Destroy was asked) the tween is killed at its next update
//    without touching the target and without its completion callback.
//  - Tween and TweenSequence are handles: small values, copyable, safe to keep after the tween ended and
//    after the runner is gone (they then read as not active and their calls do nothing).
//
// Timing
//  - A tween never runs inside the call that creates it. Its first update is the runner's next one: a
//    tween created before the Tweens phase of a frame first moves in that frame's Tweens phase; one created
//    inside a tween callback first moves in the next frame. A zero duration, zero delay or zero interval
//    therefore completes (fires) at that next update, even while the time scale is 0.
//  - Tweens follow scaled time (time scale 0 freezes them) unless created with `unscaledTime`.
//  - The start value is read when the delay is over, not at creation: a tween moves from wherever the
//    target is when it begins.
//  - At the end of its duration a tween sets the exact end value (floating error never leaves it a hair
//    short), then calls its completion. A frame that overshoots the end is not carried into anything else.
//
// Reentrancy
//  - Completion callbacks and value setters run inside the runner's update. They may create tweens (they
//    start at the next update), kill any tween including their own, and destroy objects. Tweens killed
//    during the update are skipped from that moment on.
//  - A callback that throws is logged as an error and the update goes on.
//  - Main thread only, like the rest of the scene.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/FrameOrder.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Tween/Easing.h"

namespace Engine {

class Component;
class Scene;
class Transform;
class TweenRunner;

enum class Space { World, Local };
enum class Axis { X, Y, Z };

// How a turn gets from the current rotation to the wanted Euler angles.
enum class TurnPath {
    AsWritten,  // each angle runs from its current value (read back in [0, 360)) to the value given, so
                // (0, 0, 360) from rest is a full turn and (0, 0, -90) turns backwards
    Shortest,   // the shortest arc between the two orientations
};

// What every tween may be given. Designated initializers keep the calls readable:
// {.delay = 0.5f, .easing = Easing::Linear}.
struct TweenOptions {
    float delay = 0;                    // seconds before the tween begins (scaled or not, as below)
    Easing easing = Easing::Default;    // Default: the runner's default easing when the tween is created
    bool unscaledTime = false;          // true: ignores the time scale (overlays that run while paused)
    bool durationIsSpeed = false;       // true: the duration argument is a speed in units (degrees for
                                        // turns) per second; the duration is the distance over it, taken
                                        // when the tween begins. A speed <= 0 ends the tween at once.
                                        // Only for tweens to an end value; not inside a sequence.
    Space space = Space::World;         // moves, jumps, turns and position punches: world or local values
    std::function<void()> onComplete{}; // when the tween ends by reaching its end or a completing kill
};

// A punch swings a value away from where it is and back, dying out, and ends where it began.
struct PunchShape {
    int vibrato = 10;        // swings over the duration
    float elasticity = 1;    // 0..1: how far each swing goes past the start, relative to the way out
};

// A shake jitters a value around where it is, and ends where it began.
struct ShakeShape {
    int vibrato = 10;        // direction changes per second (65,536 at most over the whole shake)
    float randomness = 90;   // degrees, 0..180: how far each new direction may stray from the reverse of the last
    bool fadeOut = true;     // the strength dies out towards the end
};

enum class TweenState : std::uint8_t { Waiting, Playing, Complete, Killed };

namespace detail {
// Shared between the runner and the handles of one tween, so a handle can outlive both.
struct TweenStatus {
    TweenRunner* runner = nullptr;   // nullptr once the tween ended or the runner is gone
    std::uint32_t node = 0;
    TweenState state = TweenState::Waiting;
};
}  // namespace detail

// A handle to one tween (or sequence). A default-made handle refers to nothing.
class Tween {
public:
    Tween() = default;

    // Waiting for its delay or playing.
    [[nodiscard]] bool IsActive() const;
    // Reached its end, or was killed with completion.
    [[nodiscard]] bool IsComplete() const;
    // Stops the tween. With `complete` it first jumps to its end value and calls its completion (a
    // sequence runs everything left in it to the end, callbacks included, in order). No-op once ended.
    void Kill(bool complete = false);

protected:
    friend class TweenRunner;
    explicit Tween(std::shared_ptr<detail::TweenStatus> status) : status_(std::move(status)) {}
    std::shared_ptr<detail::TweenStatus> status_;
};

// A timeline of tweens, waits and callbacks; itself a tween. Build it in the call that creates it: it
// starts by itself at the runner's next update, and from then on it takes nothing more. A tween put in a
// sequence must be fresh (not yet updated, in no other sequence) and belongs to the sequence from then on:
// the sequence's time drives it; its own delay still counts, inside its slot. Killing a target's tweens
// reaches the tweens inside a sequence too; the sequence runs on around the gap.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // Places `tween` after everything placed so far.
    TweenSequence& Then(Tween tween);
    // Places `tween` to start with the last thing placed by Then, With, Wait or ThenCall.
    TweenSequence& With(Tween tween);
    // Leaves `seconds` of nothing after everything placed so far.
    TweenSequence& Wait(float seconds);
    // Calls `callback` once the sequence reaches this point (after everything placed so far).
    TweenSequence& ThenCall(std::function<void()> callback);

private:
    friend class TweenRunner;
    explicit TweenSequence(std::shared_ptr<detail::TweenStatus> status) : Tween(std::move(status)) {}
};

class TweenRunner final : public IFrameSystem {
public:
    explicit TweenRunner(Scene& scene);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // --- Settings ------------------------------------------------------------------------------------
    // The easing of tweens created with Easing::Default from now on.
    void SetDefaultEasing(Easing easing) { defaultEasing_ = easing == Easing::Default ? Easing::OutQuad : easing; }
    [[nodiscard]] Easing DefaultEasing() const { return defaultEasing_; }

    // --- Transforms: to an end value ------------------------------------------------------------------
    Tween MoveTo(Transform& target, Vector3 end, float duration, TweenOptions options = {});
    // Moves one coordinate only; the other two stay free for anything else to change meanwhile.
    Tween MoveAxisTo(Transform& target, Axis axis, float end, float duration, TweenOptions options = {});
    // Moves to `end` in `jumps` hops, each rising `power` units above the straight line.
    Tween JumpTo(Transform& target, Vector3 end, float power, int jumps, float duration, TweenOptions options = {});
    // Turns to Euler angles in degrees (any values, also beyond 360). Read back, angles are in [0, 360).
    Tween RotateTo(Transform& target, Vector3 eulerDegrees, float duration, TurnPath path = TurnPath::AsWritten,
                   TweenOptions options = {});
    // Local scale.
    Tween ScaleTo(Transform& target, Vector3 end, float duration, TweenOptions options = {});

    // --- Transforms: around where they are -------------------------------------------------------------
    Tween PunchPosition(Transform& target, Vector3 punch, float duration, PunchShape shape = {}, TweenOptions options = {});
    Tween PunchScale(Transform& target, Vector3 punch, float duration, PunchShape shape = {}, TweenOptions options = {});
    // Local rotation; `punch` in Euler degrees.
    Tween PunchRotation(Transform& target, Vector3 punch, float duration, PunchShape shape = {}, TweenOptions options = {});
    // Local scale; the strength is the largest offset per axis (a scalar: the same on all three). The
    // directions are drawn from the scene's random generator when the shake is created, so a seeded scene
    // shakes the same way every time.
    Tween ShakeScale(Transform& target, float duration, Vector3 strength, ShakeShape shape = {}, TweenOptions options = {});
    Tween ShakeScale(Transform& target, float duration, float strength, ShakeShape shape = {}, TweenOptions options = {});
    // Local rotation; strength in degrees.
    Tween ShakeRotation(Transform& target, float duration, Vector3 strength, ShakeShape shape = {}, TweenOptions options = {});
    Tween ShakeRotation(Transform& target, float duration, float strength, ShakeShape shape = {}, TweenOptions options = {});

    // --- Anything else -----------------------------------------------------------------------------------
    // Calls `setter` with a number running from `from` to `to` (a fill, an alpha, a colour's mix). The
    // tween dies with `owner`, the component whose state the setter changes. The setter must not outlive
    // what it captures beyond `owner`.
    Tween Value(Component& owner, float from, float to, float duration, std::function<void(float)> setter,
                TweenOptions options = {});
    // An empty sequence; fill it with TweenSequence's calls before this frame's tween update. `easing`,
    // `durationIsSpeed` and `space` do not apply to a sequence.
    TweenSequence NewSequence(TweenOptions options = {});

    // --- Killing -----------------------------------------------------------------------------------------
    // Kills every active tween of `target` (also inside sequences, in the sequence's place), in creation
    // order; with `complete` each first jumps to its end and calls its completion. Returns how many were
    // killed. Safe inside callbacks; a tween of the target that a completion starts during this call lives.
    int Kill(const Component& target, bool complete = false);

    // --- Frame ---------------------------------------------------------------------------------------------
    // The Tweens phase: advances every tween by this frame's scaled (or unscaled) delta.
    void RunPhase(FramePhase phase, Scene& scene) override;
    void Update(float scaledDelta, float unscaledDelta);
    // Tweens and sequences that are waiting or playing (tweens inside a sequence are not counted apart).
    [[nodiscard]] std::size_t ActiveCount() const;

private:
    friend class Tween;
    friend class TweenSequence;

    enum class Channel : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, LocalScale, Value, None };
    enum class Shape : std::uint8_t { To, Jump, Path, Callback, Sequence };
    struct Child {
        std::uint32_t node;
        double start;  // seconds into the sequence
    };
    struct Node {
        std::shared_ptr<detail::TweenStatus> status;
        Ref<Component> target;
        bool hasTarget = false;
        Channel channel = Channel::None;
        Shape shape = Shape::To;
        int axis = -1;                 // MoveAxisTo: the one coordinate moved
        bool shortest = false;         // turns along the shortest arc
        bool unscaled = false;
        bool durationIsSpeed = false;
        bool started = false;
        bool inSequence = false;
        Easing easing = Easing::Linear;
        double time = 0;               // seconds since the tween's slot began, its delay included
        float delay = 0;
        float duration = 0;            // seconds (after a speed was turned into one)
        Vector3 from, to;              // start (read when it begins) and end; Euler degrees for turns
        Quaternion fromRotation, toRotation;  // shortest turns; path rotations start from fromRotation
        float power = 0;
        int jumps = 1;
        std::vector<Vector3> path;     // punch and shake: offsets from the start, first and last zero
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<Child> children;   // sequence timeline, in placing order (starts never decrease)
        double cursor = 0;             // sequence: end of everything placed so far
        double lastStart = 0;          // sequence: where the last placed item starts
    };

    std::uint32_t NewNode(Shape shape, Channel channel, Component* target, float duration, TweenOptions& options);
    Tween Handle(std::uint32_t id) { return Tween(nodes_[id].status); }
    Tween NewPath(Transform& target, Channel channel, float duration, std::vector<Vector3> path, TweenOptions& options);
    std::vector<Vector3> ShakePath(float duration, Vector3 strength, const ShakeShape& shape);

    void Place(std::uint32_t sequence, const Tween& tween, bool with);
    void PlaceWait(std::uint32_t sequence, float seconds);
    void PlaceCall(std::uint32_t sequence, std::function<void()> callback);
    [[nodiscard]] bool IsBuildable(std::uint32_t sequence) const;

    [[nodiscard]] static bool IsLive(const Node& n) {
        return n.status && (n.status->state == TweenState::Waiting || n.status->state == TweenState::Playing);
    }
    [[nodiscard]] Transform* TargetTransform(const Node& n) const;
    void AdvanceTo(std::uint32_t id, double time);
    void AdvanceSequence(std::uint32_t id, double local);
    void Begin(Node& n);
    void ApplyAt(Node& n, float eased);
    void ApplyEnd(Node& n);
    void Complete(std::uint32_t id);
    void Finish(std::uint32_t id);   // jump to the end and complete (completing kill)
    void End(std::uint32_t id, TweenState state);
    void KillNode(std::uint32_t id, bool complete);
    void CollectTargeted(std::uint32_t id, const Component& target, std::vector<std::uint32_t>& out) const;
    void Cleanup();
    void FreeNode(std::uint32_t id);
    static void Call(std::function<void()>& callback);

    Scene& scene_;
    Easing defaultEasing_ = Easing::OutQuad;
    std::deque<Node> nodes_;              // slots; references stay valid as it grows
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;   // top-level tweens and sequences, creation order
    std::vector<std::uint32_t> pending_;  // created since the last update; join active_ at the next one
    bool updating_ = false;
};

}  // namespace Engine
