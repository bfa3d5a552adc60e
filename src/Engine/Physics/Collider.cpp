#include "Engine/Physics/Collider.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Remove(*this);
}

namespace {

// Calls the stage's callback on every live component of `self`'s object. The count is read once: a component
// added by a callback hears of the next contact, not this one. Indexing (not iterators) because a callback
// may add components, which may move the list; none is freed before the end of the frame.
void Tell(ContactStage stage, bool trigger, Collider& self, Collider& other, std::span<const ContactPoint> pointsOnSelf,
          bool flip) {
    GameObject& go = self.gameObject();
    // An object being deactivated hears nothing, though its components are switched off one by one.
    if (!go.activeInHierarchy()) return;
    Collision collision;
    if (!trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        const std::size_t n = std::min<std::size_t>(pointsOnSelf.size(), Collision::kMaxContacts);
        for (std::size_t i = 0; i < n; ++i) {
            ContactPoint p = pointsOnSelf[i];
            if (flip) p.normal = -p.normal;
            collision.contacts[i] = p;
        }
        collision.contactCount = stage == ContactStage::Exit ? 0 : static_cast<int>(n);
    }
    const std::size_t count = go.components().size();
    for (std::size_t i = 0; i < count && i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (!c->IsLive() || c->IsDestroyed()) continue;
        if (trigger) {
            switch (stage) {
                case ContactStage::Enter: c->OnTriggerEnter(other); break;
                case ContactStage::Stay: c->OnTriggerStay(other); break;
                case ContactStage::Exit: c->OnTriggerExit(other); break;
            }
        } else {
            switch (stage) {
                case ContactStage::Enter: c->OnCollisionEnter(collision); break;
                case ContactStage::Stay: c->OnCollisionStay(collision); break;
                case ContactStage::Exit: c->OnCollisionExit(collision); break;
            }
        }
    }
}

}  // namespace

void RaiseContact(ContactStage stage, Collider& a, Collider& b, std::span<const ContactPoint> pointsOnA) {
    detail::RaiseContact(stage, a.isTrigger || b.isTrigger, a, b, pointsOnA);
}

void detail::RaiseContact(ContactStage stage, bool trigger, Collider& a, Collider& b,
                          std::span<const ContactPoint> pointsOnA) {
    // An enter or stay is told only while both colliders are live: a first callback that disables or destroys
    // either one has already ended the pair (the exit went out inside that call), so the other side must not
    // hear an enter after its exit. An exit is always told; it is how a going collider's partner learns of it.
    const auto bothLive = [&] { return a.IsLive() && !a.IsDestroyed() && b.IsLive() && !b.IsDestroyed(); };
    if (stage != ContactStage::Exit && !bothLive()) return;
    Tell(stage, trigger, a, b, pointsOnA, false);
    if (stage != ContactStage::Exit && !bothLive()) return;
    Tell(stage, trigger, b, a, pointsOnA, true);
}

}  // namespace Engine
