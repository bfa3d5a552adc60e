/*
 * Runs tweens kept as nodes in a reusable pool and addressed by index, while handles share a small
 * status object with the runner. A factory method fills a node and queues it in pending_; the next
 * Update moves it to active_ and drives it through AdvanceTo, which waits out the delay, lets
 * Begin record the start, and applies eased states until the end. A sequence takes its parts off
 * the queue and advances them on its own timeline. Ended nodes are freed only in Cleanup, outside
 * the update loop, so indices stay valid while callbacks run.
 */
#include "Engine/Tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"

namespace Engine {
namespace {

// Frame deltas are floats; sixty of them may add up to a hair under a second. A tween that is this close
// to its end is at its end.
constexpr double kEndSlack = 1e-6;

// A shake's directions are drawn up front; a mistyped duration of days must not ask for gigabytes.
constexpr int kMostShakePoints = 1 << 16;

// Turns from a to b at constant angular speed. Halfway between 0 and 90 degrees about one axis,
// dot is 0.707, theta is 45 degrees and both weights are about 0.541.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {  // the same orientation on the near side: the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // For nearly equal rotations s approaches zero and the division would lose its precision; a
    // straight blend, normalised below, is close enough at such small angles.
    if (dot > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(std::min(dot, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return len > 1e-6f ? Quaternion{q.x / len, q.y / len, q.z / len, q.w / len} : b;
}

// Piecewise straight between equally spaced points.
Vector3 PathAt(const std::vector<Vector3>& path, float t) {
    if (path.size() < 2) return {};
    const float segments = static_cast<float>(path.size() - 1);
    // With four points and t = 0.5, x is 1.5, so the result lies midway between path[1] and
    // path[2].
    const float x = std::clamp(t, 0.0f, 1.0f) * segments;
    // At t = 1, x equals the number of segments; the cap keeps path[i + 1] inside the vector and
    // leaves a fraction of 1.
    const auto i = std::min(static_cast<std::size_t>(x), path.size() - 2);
    return Vector3::Lerp(path[i], path[i + 1], x - static_cast<float>(i));
}

// Builds offsets from the start value: zero, one peak per swing, zero. Four swings with elasticity
// 0.5 give the factors 0, 1, -0.375, 0.5, -0.125, 0.
std::vector<Vector3> PunchPath(Vector3 punch, const PunchShape& shape) {
    const int swings = std::max(1, shape.vibrato);
    const float elasticity = std::clamp(shape.elasticity, 0.0f, 1.0f);
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(swings) + 2);
    path.push_back({});
    for (int i = 0; i < swings; ++i) {
        // Out to the full punch first, then alternately back past the start and out again, dying out.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        path.push_back(i % 2 == 0 ? punch * fade : punch * (-elasticity * fade));
    }
    path.push_back({});
    return path;
}

void SetPosition(Transform& t, bool local, Vector3 p) {
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}
Vector3 GetPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

// Returns a reference so that callers can write one coordinate in place. A negative axis, which
// means the whole vector, would land on z here and has to be tested for beforehand.
float& Coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

// --- Handles -------------------------------------------------------------------------------------------

bool Tween::IsActive() const {
    return status_ && (status_->state == TweenState::Waiting || status_->state == TweenState::Playing);
}

bool Tween::IsComplete() const { return status_ && status_->state == TweenState::Complete; }

void Tween::Kill(bool complete) {
    // The runner pointer is cleared when the tween ends or the runner dies. A stale handle
    // therefore does nothing, even if its node index has since been given to another tween.
    if (status_ && status_->runner) status_->runner->KillNode(status_->node, complete);
}

TweenSequence& TweenSequence::Then(Tween tween) {
    if (status_ && status_->runner) status_->runner->Place(status_->node, tween, false);
    return *this;
}

TweenSequence& TweenSequence::With(Tween tween) {
    if (status_ && status_->runner) status_->runner->Place(status_->node, tween, true);
    return *this;
}

TweenSequence& TweenSequence::Wait(float seconds) {
    if (status_ && status_->runner) status_->runner->PlaceWait(status_->node, seconds);
    return *this;
}

TweenSequence& TweenSequence::ThenCall(std::function<void()> callback) {
    if (status_ && status_->runner) status_->runner->PlaceCall(status_->node, std::move(callback));
    return *this;
}

// --- Runner --------------------------------------------------------------------------------------------

TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {}

// Handles may outlive the runner. Live tweens are marked killed without calling onComplete, and
// clearing the pointer turns later calls on their handles into no-ops.
TweenRunner::~TweenRunner() {
    for (Node& n : nodes_) {
        if (!n.status) continue;
        if (IsLive(n)) n.status->state = TweenState::Killed;
        n.status->runner = nullptr;
    }
}

// Takes a freed slot if there is one, fills the fields common to all shapes and queues the node;
// the caller then adds what its shape needs. The completion callback is moved out of `options`.
std::uint32_t TweenRunner::NewNode(Shape shape, Channel channel, Component* target, float duration,
                                   TweenOptions& options) {
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& n = nodes_[id];
    n = Node{};
    // A new status object for each use of a slot: handles to the slot's previous tween keep the
    // old one and can't see or affect this tween.
    n.status = std::make_shared<detail::TweenStatus>(detail::TweenStatus{this, id, TweenState::Waiting});
    n.shape = shape;
    n.channel = channel;
    if (target) {
        n.target = Ref<Component>(target);
        n.hasTarget = true;
    }
    // A negative, infinite or NaN time becomes 0, so the comparisons in AdvanceTo work on finite
    // numbers.
    n.delay = std::isfinite(options.delay) ? std::max(0.0f, options.delay) : 0.0f;
    n.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // Resolved now, so changing the default later leaves existing tweens as they are.
    n.easing = options.easing == Easing::Default ? defaultEasing_ : options.easing;
    n.unscaled = options.unscaledTime;
    // Punches, shakes and sequences have no start-to-end distance to divide by a speed, so the
    // option is ignored for them.
    n.durationIsSpeed = options.durationIsSpeed && (shape == Shape::To || shape == Shape::Jump);
    n.onComplete = std::move(options.onComplete);
    pending_.push_back(id);
    return id;
}

Tween TweenRunner::MoveTo(Transform& target, Vector3 end, float duration, TweenOptions options) {
    const auto channel = options.space == Space::Local ? Channel::LocalPosition : Channel::Position;
    const std::uint32_t id = NewNode(Shape::To, channel, &target, duration, options);
    // Only the end is stored. Begin reads the start once the delay has passed, so a tween placed
    // after another continues from wherever the target is by then.
    nodes_[id].to = end;
    return Handle(id);
}

Tween TweenRunner::MoveAxisTo(Transform& target, Axis axis, float end, float duration, TweenOptions options) {
    const auto channel = options.space == Space::Local ? Channel::LocalPosition : Channel::Position;
    const std::uint32_t id = NewNode(Shape::To, channel, &target, duration, options);
    Node& n = nodes_[id];
    n.axis = static_cast<int>(axis);
    // The other coordinates of `to` carry no meaning. They are left to the target's current values
    // on each update, which lets tweens of different axes run on one object together.
    Coordinate(n.to, n.axis) = end;
    return Handle(id);
}

Tween TweenRunner::JumpTo(Transform& target, Vector3 end, float power, int jumps, float duration,
                          TweenOptions options) {
    const auto channel = options.space == Space::Local ? Channel::LocalPosition : Channel::Position;
    const std::uint32_t id = NewNode(Shape::Jump, channel, &target, duration, options);
    Node& n = nodes_[id];
    n.to = end;
    n.power = power;
    n.jumps = std::max(1, jumps);
    return Handle(id);
}

Tween TweenRunner::RotateTo(Transform& target, Vector3 eulerDegrees, float duration, TurnPath path,
                            TweenOptions options) {
    const auto channel = options.space == Space::Local ? Channel::LocalRotation : Channel::Rotation;
    const std::uint32_t id = NewNode(Shape::To, channel, &target, duration, options);
    Node& n = nodes_[id];
    // Both forms are kept: blending the angles can turn through more than half a circle, while the
    // quaternion serves the shortest way and the exact final rotation.
    n.to = eulerDegrees;
    n.toRotation = Quaternion::Euler(eulerDegrees);
    n.shortest = path == TurnPath::Shortest;
    return Handle(id);
}

Tween TweenRunner::ScaleTo(Transform& target, Vector3 end, float duration, TweenOptions options) {
    const std::uint32_t id = NewNode(Shape::To, Channel::LocalScale, &target, duration, options);
    nodes_[id].to = end;
    return Handle(id);
}

// Shared by punches and shakes. The points are offsets from the value the target has when the
// tween begins, not absolute values.
Tween TweenRunner::NewPath(Transform& target, Channel channel, float duration, std::vector<Vector3> path,
                           TweenOptions& options) {
    const std::uint32_t id = NewNode(Shape::Path, channel, &target, duration, options);
    nodes_[id].path = std::move(path);
    return Handle(id);
}

Tween TweenRunner::PunchPosition(Transform& target, Vector3 punch, float duration, PunchShape shape,
                                 TweenOptions options) {
    const auto channel = options.space == Space::Local ? Channel::LocalPosition : Channel::Position;
    return NewPath(target, channel, duration, PunchPath(punch, shape), options);
}

Tween TweenRunner::PunchScale(Transform& target, Vector3 punch, float duration, PunchShape shape,
                              TweenOptions options) {
    return NewPath(target, Channel::LocalScale, duration, PunchPath(punch, shape), options);
}

Tween TweenRunner::PunchRotation(Transform& target, Vector3 punch, float duration, PunchShape shape,
                                 TweenOptions options) {
    // The space option is not consulted: the offsets are angles in degrees applied on top of the
    // local rotation.
    return NewPath(target, Channel::LocalRotation, duration, PunchPath(punch, shape), options);
}

// Builds random offsets that start and end at zero. A duration of 0.5 with vibrato 10 gives 5
// points: the leading zero, four directions and then the closing zero, so five equal segments.
// With fadeOut the four are scaled by 0.8, 0.6, 0.4 and 0.2.
std::vector<Vector3> TweenRunner::ShakePath(float duration, Vector3 strength, const ShakeShape& shape) {
    Random& random = scene_.random();
    const float seconds = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    const float changes = static_cast<float>(std::max(0, shape.vibrato)) * seconds;
    // Clamped while still a float, because converting a value beyond the range of int is
    // undefined. The minimum of 2 leaves at least one swing in even the shortest shake.
    const int points = static_cast<int>(std::clamp(std::round(changes), 2.0f, static_cast<float>(kMostShakePoints)));
    const float randomness = std::clamp(shape.randomness, 0.0f, 180.0f);
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(points) + 1);
    path.push_back({});
    Vector3 direction;
    for (int i = 1; i < points; ++i) {
        if (i == 1) {
            // Braces evaluate their elements from left to right, so the draws reach x, y and z in
            // the same order with every compiler. In a plain function call that order would be
            // open.
            direction = Vector3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}.Normalized();
            if (direction.Length() < 0.5f) direction = Vector3::Up();
        } else {
            // Roughly back the way it came, strayed by up to `randomness` degrees about a random axis.
            Vector3 axis = Vector3::Cross(direction,
                                          {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
            // A draw nearly parallel to the direction gives no usable axis. Right is tried next,
            // and if the direction itself lies along Right, Up is perpendicular to it.
            if (axis.Length() < 1e-4f) axis = Vector3::Cross(direction, Vector3::Right());
            if (axis.Length() < 1e-4f) axis = Vector3::Up();
            direction = Quaternion::AngleAxis(random.Range(-randomness, randomness), axis) * -direction;
        }
        const float fade = shape.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
        path.push_back(Vector3::Scale(direction, strength) * fade);
    }
    path.push_back({});
    return path;
}

Tween TweenRunner::ShakeScale(Transform& target, float duration, Vector3 strength, ShakeShape shape,
                              TweenOptions options) {
    return NewPath(target, Channel::LocalScale, duration, ShakePath(duration, strength, shape), options);
}

Tween TweenRunner::ShakeScale(Transform& target, float duration, float strength, ShakeShape shape,
                              TweenOptions options) {
    return ShakeScale(target, duration, Vector3::One() * strength, shape, std::move(options));
}

Tween TweenRunner::ShakeRotation(Transform& target, float duration, Vector3 strength, ShakeShape shape,
                                 TweenOptions options) {
    return NewPath(target, Channel::LocalRotation, duration, ShakePath(duration, strength, shape), options);
}

Tween TweenRunner::ShakeRotation(Transform& target, float duration, float strength, ShakeShape shape,
                                 TweenOptions options) {
    return ShakeRotation(target, duration, Vector3::One() * strength, shape, std::move(options));
}

Tween TweenRunner::Value(Component& owner, float from, float to, float duration, std::function<void(float)> setter,
                         TweenOptions options) {
    const std::uint32_t id = NewNode(Shape::To, Channel::Value, &owner, duration, options);
    Node& n = nodes_[id];
    // Only x is used for plain values. The start comes from the caller, so Begin has nothing to
    // read; the owner serves to kill the tween once it is gone.
    n.from.x = from;
    n.to.x = to;
    n.setter = std::move(setter);
    return Handle(id);
}

TweenSequence TweenRunner::NewSequence(TweenOptions options) {
    options.durationIsSpeed = false;
    // The duration stays 0 and is not used to end a sequence; its length is `cursor`, which grows
    // as parts are placed.
    const std::uint32_t id = NewNode(Shape::Sequence, Channel::None, nullptr, 0, options);
    return TweenSequence(nodes_[id].status);
}

// --- Building sequences --------------------------------------------------------------------------------

bool TweenRunner::IsBuildable(std::uint32_t sequence) const {
    const Node& s = nodes_[sequence];
    // Being in pending_ shows that no Update has taken the sequence yet. This is what keeps its
    // children from changing while AdvanceSequence walks them.
    if (s.shape != Shape::Sequence || !IsLive(s) || s.time > 0 || s.started ||
        std::find(pending_.begin(), pending_.end(), sequence) == pending_.end()) {
        Log::Error("A tween sequence takes new parts only before its first update; the part is dropped");
        return false;
    }
    return true;
}

void TweenRunner::Place(std::uint32_t sequence, const Tween& tween, bool with) {
    if (!IsBuildable(sequence)) return;
    const auto& st = tween.status_;
    if (!st || st->runner != this || st->node == sequence) {
        Log::Error("A tween sequence was given a tween that is not this runner's, or itself; it is dropped");
        return;
    }
    Node& t = nodes_[st->node];
    const auto it = std::find(pending_.begin(), pending_.end(), st->node);
    // The cursor needs each part's length now, whereas a speed-timed tween learns its duration
    // only in Begin.
    if (t.inSequence || it == pending_.end() || t.shape == Shape::Sequence || t.durationIsSpeed) {
        Log::Error("A tween sequence takes only fresh tweens (not updated yet, in no other sequence, not a "
                   "sequence, not speed-timed); the tween is left to run by itself");
        return;
    }
    // From here on the sequence alone drives the part; left in the queue it would be advanced and
    // freed twice.
    pending_.erase(it);
    t.inSequence = true;
    Node& s = nodes_[sequence];
    // Then starts at the end of everything placed so far, With alongside the latest part. A of 1
    // s, With B of 2 s, then C of 1 s with a 0.5 s delay: A and B start at 0, C at 2, and the
    // cursor ends at 3.5. The cursor is never before lastStart, so starts never decrease, as
    // AdvanceSequence requires.
    const double start = with ? s.lastStart : s.cursor;
    s.children.push_back({st->node, start});
    s.lastStart = start;
    s.cursor = std::max(s.cursor, start + t.delay + t.duration);
}

void TweenRunner::PlaceWait(std::uint32_t sequence, float seconds) {
    if (!IsBuildable(sequence)) return;
    Node& s = nodes_[sequence];
    // A With after a wait starts together with the wait: after a 1 s part and a 0.5 s wait it
    // begins at 1, not at 1.5.
    s.lastStart = s.cursor;
    s.cursor += std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenRunner::PlaceCall(std::uint32_t sequence, std::function<void()> callback) {
    if (!IsBuildable(sequence)) return;
    TweenOptions options;
    // The call is a node without length whose completion callback is the function, so it gets the
    // exception handling of Call.
    options.onComplete = std::move(callback);
    const std::uint32_t id = NewNode(Shape::Callback, Channel::None, nullptr, 0, options);
    // NewNode has just queued this id last, so this removes exactly that entry and leaves the call
    // to the sequence.
    pending_.pop_back();
    Node& c = nodes_[id];
    c.inSequence = true;
    Node& s = nodes_[sequence];  // after NewNode: the deque keeps references, but read it fresh anyway
    // The cursor stays put because a call takes no time; a following Then starts at the same
    // moment but runs after it, in placement order.
    s.children.push_back({id, s.cursor});
    s.lastStart = s.cursor;
}

// --- Frame ---------------------------------------------------------------------------------------------

void TweenRunner::RunPhase(FramePhase phase, Scene& scene) {
    if (phase != FramePhase::Tweens) return;
    Update(scene.time().DeltaTime(), scene.time().UnscaledDeltaTime());
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
    // A nested update would run Cleanup and compact active_ while the outer loop is still indexing
    // it.
    if (updating_) {
        Log::Error("TweenRunner::Update was called from inside a tween callback; the call is ignored");
        return;
    }
    updating_ = true;
    // Lowers the flag in a destructor so that it also falls when an exception leaves the loop, as
    // one from a value setter can.
    struct Exit {
        bool& flag;
        ~Exit() { flag = false; }
    } exit{updating_};

    // Swap the newcomers in first: whatever the callbacks below create waits for the next update.
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Runs after the merge so that tweens killed since the last update, even ones still queued,
    // are freed before the loop.
    Cleanup();

    const double scaled = std::max(0.0f, scaledDelta);
    const double unscaled = std::max(0.0f, unscaledDelta);
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t id = active_[i];
        const Node& n = nodes_[id];
        if (!IsLive(n)) continue;
        // Only top-level nodes choose a clock. Parts get their time from the sequence, so their
        // own unscaledTime has no effect.
        AdvanceTo(id, n.time + (n.unscaled ? unscaled : scaled));
    }
    Cleanup();
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t count = 0;
    // A sequence counts as one, since its parts are in neither list.
    for (std::uint32_t id : active_) count += IsLive(nodes_[id]) ? 1 : 0;
    for (std::uint32_t id : pending_) count += IsLive(nodes_[id]) ? 1 : 0;
    return count;
}

Transform* TweenRunner::TargetTransform(const Node& n) const {
    // Only the transform channels hold a Transform; a value tween's target is whatever component owns it.
    const bool transform = n.channel != Channel::Value && n.channel != Channel::None;
    // The cast holds because these channels are set only by methods that take a Transform as
    // target.
    return transform && n.hasTarget ? static_cast<Transform*>(n.target.Get()) : nullptr;
}

// `time` is the total since the tween's own start, delay included, not a step. A sequence can thus
// pass on what is left of a long frame: a part starting at 1 gets 0.25 when the sequence reaches
// 1.25.
void TweenRunner::AdvanceTo(std::uint32_t id, double time) {
    Node& n = nodes_[id];
    if (!IsLive(n)) return;
    n.time = time;
    if (n.hasTarget && !n.target.Get()) {  // the target is going: never touch it again
        End(id, TweenState::Killed);
        return;
    }
    const double local = time - n.delay;
    if (local + kEndSlack < 0) return;
    if (n.shape == Shape::Callback) {
        Complete(id);
        return;
    }
    // After the delay, so the recorded start includes whatever moved the target in the meantime.
    if (!n.started) Begin(n);
    if (n.shape == Shape::Sequence) {
        AdvanceSequence(id, local);
        return;
    }
    // Tested before the division below, so a zero duration ends here instead of dividing by zero.
    // Begin may just have replaced a speed with the real duration.
    if (local + kEndSlack >= n.duration) {
        ApplyEnd(n);
        Complete(id);
    } else {
        ApplyAt(n, Ease(n.easing, static_cast<float>(local / n.duration)));
    }
}

void TweenRunner::AdvanceSequence(std::uint32_t id, double local) {
    // The children vector is fixed once the sequence began, so indices hold across callbacks.
    for (std::size_t i = 0; i < nodes_[id].children.size(); ++i) {
        const Child c = nodes_[id].children[i];
        if (local + kEndSlack < c.start) break;  // starts never decrease
        // Parts that have ended return at once. In one long frame several parts can begin and end
        // here, each in its turn.
        AdvanceTo(c.node, local - c.start);
        if (!IsLive(nodes_[id])) return;  // a callback killed or completed the sequence
    }
    // Separate from the parts' own ends, because a trailing wait keeps the sequence running after
    // the last of them.
    if (local + kEndSlack >= nodes_[id].cursor) Complete(id);
}

// Runs once per node and records where the target is. Callers have already checked that the target
// is there, so t is used without a test in the transform channels.
void TweenRunner::Begin(Node& n) {
    n.started = true;
    n.status->state = TweenState::Playing;
    Transform* t = TargetTransform(n);
    double distance = 0;
    switch (n.channel) {
        case Channel::Position:
        case Channel::LocalPosition: {
            const bool local = n.channel == Channel::LocalPosition;
            n.from = GetPosition(*t, local);
            if (n.axis >= 0) {
                distance = std::fabs(Coordinate(n.to, n.axis) - Coordinate(n.from, n.axis));
            } else {
                distance = (n.to - n.from).Length();
            }
            break;
        }
        case Channel::Rotation:
        case Channel::LocalRotation: {
            const bool local = n.channel == Channel::LocalRotation;
            n.fromRotation = local ? t->localRotation() : t->rotation();
            n.from = n.fromRotation.EulerAngles();
            distance = n.shortest ? Quaternion::Angle(n.fromRotation, n.toRotation) : (n.to - n.from).Length();
            break;
        }
        case Channel::LocalScale:
            n.from = t->localScale();
            distance = (n.to - n.from).Length();
            break;
        case Channel::Value: distance = std::fabs(n.to.x - n.from.x); break;
        case Channel::None: break;
    }
    // Until now `duration` held units, or degrees, per second: 10 units at speed 5 become 2
    // seconds. A speed of 0 gives duration 0, which ends the tween at once.
    if (n.durationIsSpeed) {
        const double speed = n.duration;
        n.duration = speed > 0 && std::isfinite(distance / speed) ? static_cast<float>(distance / speed) : 0.0f;
    }
}

void TweenRunner::ApplyAt(Node& n, float e) {
    if (n.channel == Channel::Value) {
        // Progress can pass 1 with OutBack, so the setter may get values beyond the end: from 0 to
        // 10 with e = 1.088 it receives 10.88.
        if (n.setter) n.setter(n.from.x + (n.to.x - n.from.x) * e);
        return;
    }
    Transform* t = TargetTransform(n);
    if (!t) return;
    const bool local = n.channel == Channel::LocalPosition || n.channel == Channel::LocalRotation;
    switch (n.shape) {
        case Shape::To:
            if (n.channel == Channel::Position || n.channel == Channel::LocalPosition) {
                Vector3 p = Vector3::Lerp(n.from, n.to, e);
                if (n.axis >= 0) {
                    // The current position is read again on each update and one coordinate
                    // replaced, so movement along the other axes survives.
                    Vector3 now = GetPosition(*t, local);
                    Coordinate(now, n.axis) = Coordinate(p, n.axis);
                    p = now;
                }
                SetPosition(*t, local, p);
            } else if (n.channel == Channel::LocalScale) {
                t->SetLocalScale(Vector3::Lerp(n.from, n.to, e));
            } else {
                const Quaternion q =
                    n.shortest ? Slerp(n.fromRotation, n.toRotation, e) : Quaternion::Euler(Vector3::Lerp(n.from, n.to, e));
                if (local)
                    t->SetLocalRotation(q);
                else
                    t->SetRotation(q);
            }
            break;
        case Shape::Jump: {
            Vector3 p = Vector3::Lerp(n.from, n.to, e);
            // Clamped because an overshooting curve would otherwise begin another hop past the
            // end.
            const float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n.jumps);
            const float f = hops - std::floor(hops);
            // The parabola is 0 at both ends of a hop and reaches `power` in its middle. With two
            // jumps, e = 0.25 gives hops = 0.5 and the full height.
            p.y += n.power * 4 * f * (1 - f);
            SetPosition(*t, local, p);
            break;
        }
        case Shape::Path: {
            // Added to the recorded start, not to the current value, so offsets don't pile up from
            // frame to frame.
            const Vector3 offset = PathAt(n.path, e);
            if (n.channel == Channel::LocalScale)
                t->SetLocalScale(n.from + offset);
            else if (n.channel == Channel::LocalRotation)
                t->SetLocalRotation(n.fromRotation * Quaternion::Euler(offset));
            else
                SetPosition(*t, local, n.from + offset);
            break;
        }
        case Shape::Callback:
        case Shape::Sequence: break;
    }
}

// Writes the stored end value directly, free of the rounding that a last interpolation could
// leave.
void TweenRunner::ApplyEnd(Node& n) {
    if (n.channel == Channel::Value) {
        if (n.setter) n.setter(n.to.x);
        return;
    }
    Transform* t = TargetTransform(n);
    if (!t) return;
    const bool local = n.channel == Channel::LocalPosition || n.channel == Channel::LocalRotation;
    const bool path = n.shape == Shape::Path;  // punches and shakes end where they began
    switch (n.channel) {
        case Channel::Position:
        case Channel::LocalPosition: {
            Vector3 p = path ? n.from : n.to;
            if (n.axis >= 0) {
                Vector3 now = GetPosition(*t, local);
                Coordinate(now, n.axis) = Coordinate(n.to, n.axis);
                p = now;
            }
            SetPosition(*t, local, p);
            break;
        }
        case Channel::Rotation:
        case Channel::LocalRotation: {
            const Quaternion q = path ? n.fromRotation : n.toRotation;
            if (local)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
            break;
        }
        case Channel::LocalScale: t->SetLocalScale(path ? n.from : n.to); break;
        case Channel::Value:
        case Channel::None: break;
    }
}

void TweenRunner::Call(std::function<void()>& callback) {
    if (!callback) return;
    // Moved out first: the callback may kill its own tween or start others while it runs.
    std::function<void()> f = std::move(callback);
    callback = nullptr;
    // Errors are logged and go no further, so one failing callback doesn't stop the tweens after
    // it.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback threw");
    }
}

// Settles the state and cuts the handles off, but leaves the node in its slot for Cleanup. It
// calls no callback; that is left to Complete.
void TweenRunner::End(std::uint32_t id, TweenState state) {
    Node& n = nodes_[id];
    if (!IsLive(n)) return;
    n.status->state = state;
    n.status->runner = nullptr;
    // Only a kill is passed down to the parts. When a sequence completes, FreeNode settles any
    // part still live.
    if (state == TweenState::Killed && n.shape == Shape::Sequence)
        for (const Child& c : n.children) End(c.node, TweenState::Killed);
}

void TweenRunner::Complete(std::uint32_t id) {
    Node& n = nodes_[id];
    if (!IsLive(n)) return;  // a setter killed it
    // Ended before the callback runs: inside it the handle already reads as complete, and killing
    // the tween again does nothing.
    End(id, TweenState::Complete);
    Call(nodes_[id].onComplete);
}

// Jumps to the end state, skipping what remains of delays and waits, and then runs the completion
// callbacks. A tween whose target has gone is killed instead, without a callback.
void TweenRunner::Finish(std::uint32_t id) {
    Node& n = nodes_[id];
    if (!IsLive(n)) return;
    if (n.hasTarget && !n.target.Get()) {
        End(id, TweenState::Killed);
        return;
    }
    if (n.shape == Shape::Sequence) {
        if (!n.started) Begin(n);
        // Goes in placement order, so when several parts change the same property the last one
        // placed decides the final value. Calls not yet made run here too.
        for (std::size_t i = 0; i < nodes_[id].children.size(); ++i) {
            Finish(nodes_[id].children[i].node);
            if (!IsLive(nodes_[id])) return;
        }
        Complete(id);
        return;
    }
    if (n.shape != Shape::Callback) {
        // Needed even when the tween never started: a punch or shake returns to its start value,
        // which only Begin records.
        if (!n.started) Begin(n);
        ApplyEnd(n);
    }
    Complete(id);
}

void TweenRunner::KillNode(std::uint32_t id, bool complete) {
    if (id >= nodes_.size() || !IsLive(nodes_[id])) return;
    if (complete)
        Finish(id);
    else
        End(id, TweenState::Killed);
}

void TweenRunner::CollectTargeted(std::uint32_t id, const Component& target, std::vector<std::uint32_t>& out) const {
    const Node& n = nodes_[id];
    if (!IsLive(n)) return;
    if (n.hasTarget && n.target.GetUnlessFreed() == &target) out.push_back(id);
    // A sequence has no target of its own, so only its matching parts are collected and the rest
    // of it carries on.
    for (const Child& c : n.children) CollectTargeted(c.node, target, out);
}

int TweenRunner::Kill(const Component& target, bool complete) {
    // Collected first: completions may start new tweens of the target, which this call leaves alone.
    std::vector<std::uint32_t> found;
    for (std::uint32_t id : active_) CollectTargeted(id, target, found);
    for (std::uint32_t id : pending_) CollectTargeted(id, target, found);
    int killed = 0;
    for (std::uint32_t id : found) {
        // Completing an earlier entry may have ended this one through its callback; it is then not
        // counted.
        if (!IsLive(nodes_[id])) continue;
        KillNode(id, complete);
        ++killed;
    }
    return killed;
}

void TweenRunner::Cleanup() {
    // Compacts in place, writing no further than what has been read. The order is kept, so of two
    // tweens on one property the one queued later still writes last.
    std::size_t kept = 0;
    for (std::uint32_t id : active_) {
        if (IsLive(nodes_[id]))
            active_[kept++] = id;
        else
            FreeNode(id);
    }
    active_.resize(kept);
}

void TweenRunner::FreeNode(std::uint32_t id) {
    Node& n = nodes_[id];
    // Parts are not in active_, so they are freed only through their sequence. The recursion goes
    // one level deep because Place refuses nested sequences.
    for (const Child& c : n.children) FreeNode(c.node);
    if (IsLive(n)) {  // a part of a sequence that ended around it
        n.status->state = TweenState::Killed;
        n.status->runner = nullptr;
    }
    // Releases the callbacks, path and status share before the slot is offered again; handles keep
    // the status object alive on their own.
    n = Node{};
    free_.push_back(id);
}

}  // namespace Engine
