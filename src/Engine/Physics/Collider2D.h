#pragma once
// 2D colliders: the shapes the 2D physics world (PhysicsWorld2D.h) collides and reports contacts for. A
// collider moves with the Rigidbody2D on its own object; without one it is static, placed by its transform.
// Its size follows the transform's world scale in x and y (a circle takes the larger of the two). The
// component's enabled flag switches it.
//
// Contacts are told to every live component of both objects that implements IContactListener2D: collision
// callbacks between two solid colliders, trigger callbacks when either is a trigger.

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class Rigidbody2D;
namespace detail {
struct Collider2DState;
}

enum class ColliderShape2D { Circle, Box };

class Collider2D : public Component {
public:
    // Authored
    bool isTrigger = false;  // reports overlaps (OnTrigger...2D) and never pushes anything
    Vector2 offset;          // the shape's centre in the object's local space (x, y)

    [[nodiscard]] virtual ColliderShape2D shape() const = 0;
    // The live body on this collider's object, or nullptr for a static collider.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;

private:
    friend class PhysicsWorld2D;
    detail::Collider2DState* state_ = nullptr;  // set while the collider is in a world
};

class CircleCollider2D final : public Collider2D {
public:
    // Authored
    float radius = 0.5f;
    [[nodiscard]] ColliderShape2D shape() const override { return ColliderShape2D::Circle; }
};

class BoxCollider2D final : public Collider2D {
public:
    // Authored
    Vector2 size{1, 1};  // full edge lengths
    [[nodiscard]] ColliderShape2D shape() const override { return ColliderShape2D::Box; }
};

// One side's view of a contact between two solid colliders.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or nullptr when it is static
    Collider2D* otherCollider = nullptr;  // this side's own collider
    [[nodiscard]] GameObject& gameObject() const;  // the other collider's object
};

// Implemented by components that want to hear of 2D contacts on their object (alongside Component). Each
// callback may create, destroy, disable or deactivate anything; a collider that an earlier callback of the
// same step took out hears nothing more of that step.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace Engine
