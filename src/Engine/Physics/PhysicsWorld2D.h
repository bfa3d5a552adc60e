#pragma once
// The 2D physics of one scene, in the XY plane: bodies (Rigidbody2D.h), colliders and contact reports
// (Collider2D.h) and a layer-pair collision matrix. Box2D does the work behind this header; nothing outside
// src/Engine/Physics sees it. It lives beside the 3D world (PhysicsWorld.h); the two never meet.
//
// Life: construct it for a scene (it adds itself as a frame system and picks up the 2D colliders and bodies
// that are already live; later ones join when they become live); destroy it before its scene.
//
// Each fixed step (FrameOrder.h, FixedSteps, before the components' FixedUpdate):
//   1. bodies and colliders that joined, changed (type, size, trigger, offset, scale) or lost or gained a
//      body are (re)built; static and kinematic bodies are put where their transforms are; a dynamic body
//      whose transform was set since the last step is moved there; set velocities are applied;
//   2. the world advances by Time::FixedDeltaTime();
//   3. bodies write their pose (x, y and the turn about Z) and velocity back to transforms and components;
//   4. the contacts that began or ended during the step are reported, in the order Box2D found them: to the
//      first collider's object, then to the second's.
// A collider that stops being live (disabled, deactivated, destroyed) leaves the world at once and ends its
// contacts without an exit report.
//
// Pairs that meet: at least one side has a dynamic body (Box2D never pairs two static or kinematic
// shapes), and the layer matrix lets their objects' layers collide (read when the pair first meets).

#include <memory>

#include "Engine/FrameOrder.h"
#include "Engine/Math.h"
#include "Engine/Physics/PhysicsWorld.h"  // kLayerCount, LayerBit

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Scene;

class PhysicsWorld2D final : public IFrameSystem {
public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The 2D world of a scene, or nullptr.
    [[nodiscard]] static PhysicsWorld2D* Of(const Scene& scene);

    [[nodiscard]] Vector2 gravity() const;
    void SetGravity(Vector2 g);  // default (0, -9.81)

    // The layer-pair matrix: every pair collides until told otherwise. Symmetric; out-of-range layers are
    // ignored. Pairs already touching are looked at again at the next step.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

    // One fixed step of `seconds` (steps 1-4 above). The scene calls it through RunPhase; tests may call it.
    void Simulate(float seconds);

    void RunPhase(FramePhase phase, Scene& scene) override;

    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
