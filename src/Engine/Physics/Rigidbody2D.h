#pragma once
// A body that the 2D physics world (PhysicsWorld2D.h) moves in the XY plane. Its shape is made of the
// enabled 2D colliders on its own object.
//
// Dynamic: gravity and contacts move it; after every fixed step the world writes its position (x, y; z is
// kept) and its turn about Z to the transform. Setting the transform between steps moves (teleports) the
// body, keeping its velocity.
// Kinematic: moves only by its velocity, pushes dynamic bodies and is never pushed; the world still writes
// its pose back. Static: never moves by itself; the world follows its transform.
// The authored fields may be changed at any time; they take effect at the next fixed step.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class PhysicsWorld2D;
namespace detail {
struct Body2DState;
}

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
public:
    // Authored
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1.0f;          // kilograms; a dynamic body has at least 0.001
    float gravityScale = 1.0f;  // times the world's gravity; 0: floats
    bool freezeRotation = false;

    // World units per second.
    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) {
        velocity_ = v;
        velocityDirty_ = true;
    }
    // Degrees per second about Z, counter-clockwise seen from the camera (looking along +Z).
    [[nodiscard]] float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) {
        angularVelocity_ = degreesPerSecond;
        angularDirty_ = true;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    Vector2 velocity_;
    float angularVelocity_ = 0;
    bool velocityDirty_ = false;
    bool angularDirty_ = false;
    detail::Body2DState* state_ = nullptr;  // set while the body is in a world
};

}  // namespace Engine
