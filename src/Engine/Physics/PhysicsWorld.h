#pragma once
// The 3D physics of one scene: rigid bodies (Rigidbody.h), colliders and contact reports (Collider.h), the
// layer-pair collision matrix and ray casts. Bullet does the work behind this header; nothing outside
// src/Engine/Physics sees it.
//
// Life: construct it for a scene (it adds itself as a frame system and picks up colliders and bodies that
// are already live; later ones join when they become live); destroy it before its scene.
//
// Each fixed step (FrameOrder.h, FixedSteps, before the components' FixedUpdate):
//   1. kinematic bodies and static colliders are put where their transforms are; a simulated body whose
//      transform was set since the last step is moved there; authored changes (kinematic, mass, trigger,
//      size, scale) are applied;
//   2. the world advances by Time::FixedDeltaTime();
//   3. simulated bodies write their pose and velocity back to their transforms and components;
//   4. contacts are reported, pair by pair in the order the colliders joined the world: Enter when a pair
//      starts touching, Stay at every later step while it touches, Exit at the first step it no longer does.
// Reports go out from a list taken after the step, so callbacks may destroy, deactivate or disable anything;
// a collider destroyed (or disabled) by an earlier report gets no later one of that step.
//
// Pairs that report: a trigger with any collider that moves with a body (kinematic or simulated) or with a
// body on the other side; two solid colliders when at least one has a simulated body. Two static colliders
// never meet. A pair whose layers are kept apart by the matrix neither collides nor reports.
//
// Ending a contact without a step: when a collider stops being live (disabled, its object deactivated, or
// destroyed at the end of the frame), or a body joins or leaves its object so that a pair no longer reports,
// the pairs end at once, inside that call: the components of both objects that are still live and on an
// active object get Exit there and then (the going collider is still valid during the call). A collider
// destroyed during a frame stops colliding at once; its pairs end at the next fixed step or at the end of the
// frame, whichever comes first. A collider switched to or from a trigger ends its pairs at the next step
// before anything else, so the next report of the pair is an enter of the other kind.
//
// A side that a callback ends before it has heard a pair's enter (the first side's enter callback disables
// the second side's collider) hears only the exit.

#include <cstdint>
#include <limits>
#include <memory>

#include "Engine/FrameOrder.h"
#include "Engine/Math.h"
#include "Engine/Ray.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
class Transform;

constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0; }

enum class TriggerQuery { Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body that moves the collider, or nullptr

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;
};

class PhysicsWorld final : public IFrameSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, or nullptr.
    [[nodiscard]] static PhysicsWorld* Of(const Scene& scene);

    [[nodiscard]] Vector3 gravity() const;
    void SetGravity(Vector3 g);  // default (0, -9.81, 0)

    // The layer-pair matrix: every pair collides until told otherwise. Symmetric; out-of-range layers are
    // ignored (and never collide with anything).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

    // The first collider hit along the ray within maxDistance (a tap: Camera::ScreenPointToRay, then this), on a layer in `mask`. The colliders the ray
    // starts inside (or on) are passed through. Triggers are seen only with TriggerQuery::Collide. A ray with no
    // direction or no length hits nothing. Sees the transforms as they are now, not as of the last step (other
    // authored changes, such as a size or the trigger flag, take effect at the next step).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::Ignore);

    // One fixed step of `seconds` (steps 1-4 above). The scene calls it through RunPhase; benchmarks and
    // tools may call it directly.
    void Simulate(float seconds);

    void RunPhase(FramePhase phase, Scene& scene) override;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
