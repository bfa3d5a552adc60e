#pragma once
// Colliders: the shapes the physics world (PhysicsWorld.h) collides, reports contacts for and casts rays
// against. A collider moves with the Rigidbody on its own object; without one it is a static collider, placed
// by its transform. Its size follows the transform's world scale. The component's enabled flag switches it.
//
// Contacts are reported to every live component of both objects (Component::OnTriggerEnter/Stay/Exit for a
// pair with a trigger in it, OnCollisionEnter/Stay/Exit otherwise). RaiseContact sends one such report
// without the physics world, which is how the world itself reports and how a test injects a contact.

#include <array>
#include <cstdint>
#include <span>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

class GameObject;
class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderState;
}

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    // Authored
    bool isTrigger = false;  // reports overlaps (OnTrigger...) and never pushes anything
    Vector3 center;          // the shape's centre in the object's local space

    [[nodiscard]] virtual ColliderShape shape() const = 0;
    // The live body that moves this collider (the Rigidbody on its object), or nullptr for a static one.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    detail::ColliderState* state_ = nullptr;  // set while the collider is in a physics world
};

class BoxCollider final : public Collider {
public:
    // Authored
    Vector3 size = Vector3::One();  // full edge lengths
    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider final : public Collider {
public:
    // Authored
    float radius = 0.5f;
    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Sphere; }
};

// Upright along the object's local Y axis; `height` is the whole length, caps included.
class CapsuleCollider final : public Collider {
public:
    // Authored
    float radius = 0.5f;
    float height = 2.0f;
    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Capsule; }
};

struct ContactPoint {
    Vector3 point;        // world space, midway between the two surfaces
    Vector3 normal;       // unit, pointing from the other collider towards the one being told
    float separation = 0; // negative while the shapes overlap
};

// One side's view of a contact between two solid colliders: the other collider, its object and body, and
// up to four contact points (none in an exit report).
class Collision {
public:
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr when it is static
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] std::span<const ContactPoint> Contacts() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

enum class ContactStage { Enter, Stay, Exit };

// Reports one contact stage of the pair (a, b) to the live components of a's object, then of b's object:
// trigger callbacks when either collider is a trigger, collision callbacks otherwise. `pointsOnA` are seen
// from a (normals pointing towards a); b gets them with the normals turned round. Components destroyed or
// disabled by an earlier callback of the same report are skipped.
void RaiseContact(ContactStage stage, Collider& a, Collider& b, std::span<const ContactPoint> pointsOnA = {});

namespace detail {
// The same with the kind of report given: the world tells a pair's exit as the kind its enter was, even when
// a collider has just been switched to or from a trigger.
void RaiseContact(ContactStage stage, bool trigger, Collider& a, Collider& b, std::span<const ContactPoint> pointsOnA);
}  // namespace detail

}  // namespace Engine
