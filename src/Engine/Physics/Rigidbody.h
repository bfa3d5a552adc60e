#pragma once
// A body that the physics world (PhysicsWorld.h) moves. Its shape is the first enabled collider on its own
// object (further colliders on that object are not simulated; the world logs it).
//
// Simulated (not kinematic): gravity and contacts move it; after every fixed step the world writes its pose
// to the transform. Setting the transform between steps moves (teleports) the body, keeping its velocity.
// Kinematic: the transform is the source of truth; the world follows it, pushes simulated bodies out of the
// way and reports contacts, and velocity() reads the speed it moved at (SetVelocity does not move it).
// The authored flags may be changed at any time; they take effect at the next fixed step or query.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Collider;
class PhysicsWorld;
namespace detail {
struct BodyState;
}

class Rigidbody final : public Component {
public:
    // Authored
    float mass = 1.0f;            // kilograms; a simulated body has at least 0.001
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // contacts never turn it (runners stay upright)

    // World units per second.
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) {
        velocity_ = v;
        velocityDirty_ = true;
    }
    // Radians per second about each world axis.
    [[nodiscard]] Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w) {
        angularVelocity_ = w;
        angularDirty_ = true;
    }
    // The collider that gives the body its shape, or nullptr.
    [[nodiscard]] Collider* shapeCollider() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocityDirty_ = false;
    bool angularDirty_ = false;
    detail::BodyState* state_ = nullptr;  // set while the body is in a physics world
};

}  // namespace Engine
