#include "Engine/Physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"

namespace Engine {

namespace detail {

// What a collider's shape was built from, to see when it must be rebuilt.
struct ShapeKey {
    ColliderShape type = ColliderShape::Box;
    float a = 0, b = 0, c = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;                     // order of joining; pairs are keyed and sorted by it
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;    // the static collision object, when there is no body
    BodyState* body = nullptr;                    // the body this collider shapes, when it does
    ShapeKey key;
    Vector3 offset;                               // centre, scaled, in the object's rotated frame
    bool trigger = false;
    Vector3 placedPosition;                       // the transform pose a static object was last put at
    Quaternion placedRotation;

    [[nodiscard]] btCollisionObject* Realized() const;
};

// The body's motion state hands Bullet the kinematic pose, from which Bullet works out the speed it moved at.
struct BodyState final : btMotionState {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    btEmptyShape emptyShape;                      // the shape of a body with no collider
    ColliderState* shapeCollider = nullptr;
    btTransform pose = btTransform::getIdentity();
    bool kinematic = false;
    bool freezeRotation = false;
    float mass = 0;
    Vector3 writtenPosition;                      // the transform pose as the last step left it
    Quaternion writtenRotation;
    bool written = false;

    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}  // poses are read from the body after the step
};

btCollisionObject* ColliderState::Realized() const {
    if (object) return object.get();
    if (body && body->shapeCollider == this) return body->body.get();
    return nullptr;
}

}  // namespace detail

using detail::BodyState;
using detail::ColliderState;

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Bullet keeps contact points a little apart before it drops them; a pair counts as touching only when its
// closest point is within this distance.
constexpr float kTouchDistance = 0.01f;
constexpr float kMinimumSize = 1e-4f;
constexpr float kFarRay = 1e6f;

ColliderState* StateOf(const btCollisionObject* o) { return o ? static_cast<ColliderState*>(o->getUserPointer()) : nullptr; }

detail::ShapeKey KeyOf(const Collider& c) {
    const Vector3 s = c.transform().lossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    detail::ShapeKey k;
    k.type = c.shape();
    switch (k.type) {
        case ColliderShape::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(c).size;
            k.a = std::max(std::fabs(size.x) * sx * 0.5f, kMinimumSize);
            k.b = std::max(std::fabs(size.y) * sy * 0.5f, kMinimumSize);
            k.c = std::max(std::fabs(size.z) * sz * 0.5f, kMinimumSize);
            break;
        }
        case ColliderShape::Sphere:
            k.a = std::max(std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({sx, sy, sz}), kMinimumSize);
            break;
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            k.a = std::max(std::fabs(cap.radius) * std::max(sx, sz), kMinimumSize);
            k.b = std::max(std::fabs(cap.height) * sy * 0.5f - k.a, 0.0f);  // half the straight part
            break;
        }
    }
    return k;
}

std::unique_ptr<btCollisionShape> MakeShape(const detail::ShapeKey& k) {
    switch (k.type) {
        case ColliderShape::Box: return std::make_unique<btBoxShape>(btVector3(k.a, k.b, k.c));
        case ColliderShape::Sphere: return std::make_unique<btSphereShape>(k.a);
        case ColliderShape::Capsule: return std::make_unique<btCapsuleShape>(k.a, k.b * 2);
    }
    return nullptr;
}

// Inside or on the shape, in the shape's own frame.
bool Contains(const detail::ShapeKey& k, const btVector3& p) {
    switch (k.type) {
        case ColliderShape::Box:
            return std::fabs(p.x()) <= k.a && std::fabs(p.y()) <= k.b && std::fabs(p.z()) <= k.c;
        case ColliderShape::Sphere: return p.length2() <= k.a * k.a;
        case ColliderShape::Capsule: {
            const float y = std::clamp(p.y(), -k.b, k.b);
            return btVector3(p.x(), p.y() - y, p.z()).length2() <= k.a * k.a;
        }
    }
    return false;
}

}  // namespace

// --- The world's data -----------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // One touching pair, lower serial first.
    struct Touch {
        std::uint32_t serialA = 0, serialB = 0;
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        bool trigger = false;
        int pointCount = 0;
        std::array<ContactPoint, Collision::kMaxContacts> pointsOnA{};
        [[nodiscard]] bool Before(const Touch& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
        [[nodiscard]] bool Same(const Touch& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };
    // A report taken after a step; colliders are held weakly since callbacks may destroy them.
    struct Report {
        ContactStage stage = ContactStage::Enter;
        Ref<Collider> a, b;
        std::uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
        int pointCount = 0;
        std::array<ContactPoint, Collision::kMaxContacts> pointsOnA{};
    };

    struct Dispatcher final : btCollisionDispatcher {
        Impl& impl;
        Dispatcher(Impl& i, btCollisionConfiguration* config) : btCollisionDispatcher(config), impl(i) {}
        // Asked at every step for every pair whose bounds overlap, so layer and flag changes apply at once.
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return impl.Reports(StateOf(a), StateOf(b));
        }
    };
    // Keeps pairs of two static colliders out of the broad phase altogether.
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return StateOf(a) && StateOf(b) && !(a->isStaticObject() && b->isStaticObject());
        }
    };

    // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, some 4 MiB written
    // through when the world is made; a round has a few dozen touching pairs. Past the pools Bullet allocates
    // from the heap, so the smaller pools only cost the rare pair beyond them an allocation.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
    Dispatcher dispatcher{*this, &config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vector3 gravity{0, -9.81f, 0};
    std::array<LayerMask, kLayerCount> layerMatrix{};
    std::uint32_t nextSerial = 1;

    std::vector<std::unique_ptr<ColliderState>> colliders;  // joining order
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<Touch> touching;  // sorted; as of the last report
    std::vector<Touch> current;   // scratch of one step
    std::vector<Report> reports;  // scratch of one step
    std::vector<GameObject*> rebuild;  // scratch of one sync
    std::vector<Collider*> flipped;    // scratch of one sync

    Impl() {
        layerMatrix.fill(kAllLayers);
        // Room for a busy scene's pairs up front, so that steps do not allocate as contacts come and go.
        touching.reserve(64);
        current.reserve(64);
        reports.reserve(128);
        rebuild.reserve(8);
        flipped.reserve(8);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(ToBt(gravity));
    }

    ~Impl() {
        for (auto& c : colliders)
            if (c->object) world.removeCollisionObject(c->object.get());
        for (auto& b : bodies)
            if (b->body) world.removeRigidBody(b->body.get());
    }

    [[nodiscard]] bool Usable(const ColliderState* s) const {
        return s && s->collider && !s->collider->IsDestroyed() && s->Realized();
    }
    [[nodiscard]] bool LayersMeet(const ColliderState* a, const ColliderState* b) const {
        const int la = a->collider->gameObject().layer, lb = b->collider->gameObject().layer;
        if (la < 0 || la >= kLayerCount) return false;
        return (layerMatrix[static_cast<std::size_t>(la)] & LayerBit(lb)) != 0;
    }
    static bool HasBody(const ColliderState* s) { return s->body != nullptr; }
    static bool Simulated(const ColliderState* s) { return s->body && !s->body->kinematic; }

    // A pair that reports contacts (and, when both are solid, pushes).
    [[nodiscard]] bool Reports(const ColliderState* a, const ColliderState* b) const {
        if (!Usable(a) || !Usable(b) || a == b) return false;
        if (a->body && a->body == b->body) return false;
        if (&a->collider->gameObject() == &b->collider->gameObject()) return false;
        if (!LayersMeet(a, b)) return false;
        if (a->trigger || b->trigger) return HasBody(a) || HasBody(b);
        return Simulated(a) || Simulated(b);
    }

    // --- Building Bullet objects ------------------------------------------------------------------------

    static btTransform PoseOf(const Collider* c, Vector3 offset) {
        const Transform& t = c->transform();
        const Quaternion r = t.rotation();
        return btTransform(ToBt(r), ToBt(t.position() + r * offset));
    }

    static Vector3 OffsetOf(const Collider& c) {
        return Vector3::Scale(c.center, c.transform().lossyScale());
    }

    void Unrealize(GameObject& go) {
        for (auto& c : colliders) {
            if (&c->collider->gameObject() != &go) continue;
            if (c->object) {
                world.removeCollisionObject(c->object.get());
                c->object.reset();
            }
            c->body = nullptr;
        }
        for (auto& b : bodies) {
            if (&b->rigidbody->gameObject() != &go || !b->body) continue;
            world.removeRigidBody(b->body.get());
            b->body.reset();
            b->shapeCollider = nullptr;
        }
    }

    // Rebuilds the Bullet objects of one scene object from its live body and colliders.
    void Realize(GameObject& go) {
        Unrealize(go);
        BodyState* body = nullptr;
        for (auto& b : bodies)
            if (&b->rigidbody->gameObject() == &go) {
                body = b.get();
                break;
            }
        for (auto& c : colliders) {
            if (&c->collider->gameObject() != &go) continue;
            ColliderState& s = *c;
            s.key = KeyOf(*s.collider);
            s.offset = OffsetOf(*s.collider);
            s.trigger = s.collider->isTrigger;
            s.shape = MakeShape(s.key);
            if (body && !body->shapeCollider) {
                body->shapeCollider = &s;
                s.body = body;
            } else if (body) {
                s.body = nullptr;
                Log::Warning("physics: " + go.name + " has more than one collider on its body; only the first is simulated");
            } else {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(s.shape.get());
                o->setUserPointer(&s);
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
                o->setWorldTransform(PoseOf(s.collider, s.offset));
                s.placedPosition = s.collider->transform().position();
                s.placedRotation = s.collider->transform().rotation();
                s.object = std::move(o);
                world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            }
        }
        if (body) BuildBody(*body);
    }

    void BuildBody(BodyState& b) {
        Rigidbody& rb = *b.rigidbody;
        ColliderState* sc = b.shapeCollider;
        b.kinematic = rb.isKinematic;
        b.freezeRotation = rb.freezeRotation;
        b.mass = rb.mass;
        btCollisionShape* shape = sc ? sc->shape.get() : static_cast<btCollisionShape*>(&b.emptyShape);
        const Vector3 offset = sc ? sc->offset : Vector3{};
        b.pose = PoseOfBody(rb, offset);
        const float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0 && sc) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, &b, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        body.setUserPointer(sc);
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (sc && sc->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Bodies never sleep: contacts must keep reporting at every step while they last.
        body.setActivationState(DISABLE_DEACTIVATION);
        if (b.freezeRotation) body.setAngularFactor(0);
        body.setInterpolationWorldTransform(b.pose);
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        if (!b.kinematic) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(b.freezeRotation ? Vector3{} : rb.angularVelocity_));
        }
        rb.velocityDirty_ = rb.angularDirty_ = false;
        b.writtenPosition = rb.transform().position();
        b.writtenRotation = rb.transform().rotation();
        b.written = true;
    }

    // --- Transforms in, poses out -----------------------------------------------------------------------

    void QueueRebuild(GameObject& go) {
        if (std::find(rebuild.begin(), rebuild.end(), &go) == rebuild.end()) rebuild.push_back(&go);
    }

    // `apply`: authored changes (flags, sizes) are applied too, which may end pairs and so call back into the
    // game; only the step does that, a ray cast takes the poses alone.
    void SyncIn(bool apply) {
        rebuild.clear();
        flipped.clear();
        for (auto& c : colliders) {
            if (!apply) break;
            ColliderState& s = *c;
            if (s.collider->isTrigger != s.trigger) flipped.push_back(s.collider);
            if (s.collider->isTrigger != s.trigger || !(KeyOf(*s.collider) == s.key) ||
                !(OffsetOf(*s.collider) == s.offset))
                QueueRebuild(s.collider->gameObject());
        }
        // A collider turned into a trigger (or back) ends its pairs first: the next report of a pair is of the
        // other kind and starts with an enter.
        for (std::size_t i = 0; i < flipped.size(); ++i)
            if (flipped[i]->state_) EndPairsOf(*flipped[i]->state_);
        for (auto& b : bodies) {
            const Rigidbody& rb = *b->rigidbody;
            if (apply && (rb.isKinematic != b->kinematic || rb.freezeRotation != b->freezeRotation || rb.mass != b->mass))
                QueueRebuild(rb.gameObject());
        }
        for (GameObject* go : rebuild) Realize(*go);

        for (auto& c : colliders) {
            ColliderState& s = *c;
            if (!s.object) continue;
            const Transform& t = s.collider->transform();
            const Vector3 p = t.position();
            const Quaternion r = t.rotation();
            if (p == s.placedPosition && r == s.placedRotation) continue;
            s.object->setWorldTransform(PoseOf(s.collider, s.offset));
            s.placedPosition = p;
            s.placedRotation = r;
            world.updateSingleAabb(s.object.get());
        }
        for (auto& bp : bodies) {
            BodyState& b = *bp;
            if (!b.body) continue;
            Rigidbody& rb = *b.rigidbody;
            btRigidBody& body = *b.body;
            const Vector3 offset = b.shapeCollider ? b.shapeCollider->offset : Vector3{};
            body.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
            if (b.kinematic) {
                // Bullet reads the new pose through the motion state at the step and moves the body at the
                // matching speed; the body is put there now as well so that ray casts see it.
                const Vector3 p = rb.transform().position();
                const Quaternion r = rb.transform().rotation();
                if (p == b.writtenPosition && r == b.writtenRotation) continue;
                b.pose = PoseOfBody(rb, offset);
                body.setWorldTransform(b.pose);
                world.updateSingleAabb(&body);
                b.writtenPosition = p;
                b.writtenRotation = r;
                continue;
            }
            const Vector3 p = rb.transform().position();
            const Quaternion r = rb.transform().rotation();
            if (!(p == b.writtenPosition && r == b.writtenRotation)) {
                const btTransform pose = PoseOfBody(rb, offset);
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                world.updateSingleAabb(&body);
                b.writtenPosition = p;
                b.writtenRotation = r;
            }
            if (rb.velocityDirty_) body.setLinearVelocity(ToBt(rb.velocity_));
            if (rb.angularDirty_ && !b.freezeRotation) body.setAngularVelocity(ToBt(rb.angularVelocity_));
            rb.velocityDirty_ = rb.angularDirty_ = false;
        }
    }

    static btTransform PoseOfBody(const Rigidbody& rb, Vector3 offset) {
        const Transform& t = rb.transform();
        const Quaternion r = t.rotation();
        return btTransform(ToBt(r), ToBt(t.position() + r * offset));
    }

    void SyncOut() {
        for (auto& bp : bodies) {
            BodyState& b = *bp;
            if (!b.body) continue;
            Rigidbody& rb = *b.rigidbody;
            btRigidBody& body = *b.body;
            rb.velocity_ = FromBt(body.getLinearVelocity());
            rb.angularVelocity_ = FromBt(body.getAngularVelocity());
            if (b.kinematic) continue;
            const btTransform& pose = body.getWorldTransform();
            const Quaternion r = FromBt(pose.getRotation());
            const Vector3 offset = b.shapeCollider ? b.shapeCollider->offset : Vector3{};
            Transform& t = rb.transform();
            if (!b.freezeRotation) t.SetRotation(r);
            t.SetPosition(FromBt(pose.getOrigin()) - t.rotation() * offset);
            // Read back, not the values given: through a parent they may not survive bit for bit, and a
            // mismatch would read as the game moving the body.
            b.writtenPosition = t.position();
            b.writtenRotation = t.rotation();
        }
    }

    // --- Contacts ---------------------------------------------------------------------------------------

    void CollectTouching() {
        current.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            ColliderState* s0 = StateOf(m->getBody0());
            ColliderState* s1 = StateOf(m->getBody1());
            if (!Reports(s0, s1)) continue;
            Touch t;
            const bool swap = s1->serial < s0->serial;
            t.a = swap ? s1 : s0;
            t.b = swap ? s0 : s1;
            t.serialA = t.a->serial;
            t.serialB = t.b->serial;
            t.trigger = s0->trigger || s1->trigger;
            bool touches = false;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& mp = m->getContactPoint(p);
                if (mp.getDistance() > kTouchDistance) continue;
                touches = true;
                if (t.pointCount == Collision::kMaxContacts) continue;
                ContactPoint& cp = t.pointsOnA[static_cast<std::size_t>(t.pointCount++)];
                cp.point = FromBt((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = FromBt(mp.m_normalWorldOnB);
                cp.normal = swap ? -normal : normal;
                cp.separation = mp.getDistance();
            }
            if (touches) current.push_back(t);
        }
        std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.Before(y); });
        current.erase(std::unique(current.begin(), current.end(), [](const Touch& x, const Touch& y) { return x.Same(y); }),
                      current.end());
    }

    void AddReport(ContactStage stage, const Touch& t) {
        Report& r = reports.emplace_back();
        r.stage = stage;
        r.a = t.a->collider;
        r.b = t.b->collider;
        r.serialA = t.serialA;
        r.serialB = t.serialB;
        r.trigger = t.trigger;
        r.pointCount = t.pointCount;
        r.pointsOnA = t.pointsOnA;
    }

    // Compares this step's touching pairs with the last and turns the difference into reports.
    void TakeReports() {
        reports.clear();
        std::size_t i = 0, j = 0;
        while (i < touching.size() || j < current.size()) {
            if (j == current.size() || (i < touching.size() && touching[i].Before(current[j]))) {
                AddReport(ContactStage::Exit, touching[i++]);
            } else if (i == touching.size() || current[j].Before(touching[i])) {
                AddReport(ContactStage::Enter, current[j++]);
            } else {
                AddReport(ContactStage::Stay, current[j++]);
                ++i;
            }
        }
        touching.swap(current);
    }

    void Deliver() {
        for (std::size_t i = 0; i < reports.size(); ++i) {
            Report& r = reports[i];
            // An exit still reaches a collider destroyed this frame (its memory lasts until the frame ends);
            // an enter or stay needs both sides still in the world as they were when the report was taken.
            Collider* a = r.stage == ContactStage::Exit ? r.a.GetUnlessFreed() : r.a.Get();
            Collider* b = r.stage == ContactStage::Exit ? r.b.GetUnlessFreed() : r.b.Get();
            if (!a || !b) continue;
            if (r.stage != ContactStage::Exit &&
                (!a->state_ || a->state_->serial != r.serialA || !b->state_ || b->state_->serial != r.serialB))
                continue;
            detail::RaiseContact(r.stage, r.trigger, *a, *b, {r.pointsOnA.data(), static_cast<std::size_t>(r.pointCount)});
        }
    }

    // Ends, at once, every pair the collider is in (it is leaving the world).
    void EndPairsOf(ColliderState& s) {
        EndPairs([&](const Touch& t) { return t.a == &s || t.b == &s; });
    }
    // Ends, at once, the pairs of the object's colliders that a change of its body made silent.
    void EndSilencedPairsOf(GameObject& go) {
        EndPairs([&](const Touch& t) {
            return (&t.a->collider->gameObject() == &go || &t.b->collider->gameObject() == &go) && !Reports(t.a, t.b);
        });
    }
    template <class Pred>
    void EndPairs(Pred ends) {
        std::vector<Touch> ended;
        for (const Touch& t : touching)
            if (ends(t)) ended.push_back(t);
        if (ended.empty()) return;
        std::erase_if(touching, ends);
        // The partner may leave in one of these callbacks; the component itself stays valid until the frame
        // ends, so the collider pointers are kept, not the states.
        struct Ended {
            Collider* a;
            Collider* b;
            bool trigger;
        };
        std::vector<Ended> pairs;
        pairs.reserve(ended.size());
        for (const Touch& t : ended) pairs.push_back({t.a->collider, t.b->collider, t.trigger});
        for (const Ended& e : pairs) detail::RaiseContact(ContactStage::Exit, e.trigger, *e.a, *e.b, {});
    }
};

// --- Collider and body lookups ---------------------------------------------------------------------------

Rigidbody* Collider::attachedRigidbody() const { return state_ && state_->body ? state_->body->rigidbody : nullptr; }

Collider* Rigidbody::shapeCollider() const {
    return state_ && state_->shapeCollider ? state_->shapeCollider->collider : nullptr;
}

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

// --- The world ---------------------------------------------------------------------------------------------

namespace {
// Scenes and their worlds; a handful at most, so a list.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> registry;
    return registry;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    if (Of(scene)) Log::Error("physics: the scene already has a physics world; the new one replaces it");
    std::erase_if(Registry(), [&](const auto& e) { return e.first == &scene; });
    Registry().emplace_back(&scene, this);
    scene.AddSystem(*this);
    // Bodies first, so that colliders already live find theirs.
    for (Rigidbody* rb : scene.FindAll<Rigidbody>())
        if (rb->IsLive()) Add(*rb);
    for (Collider* c : scene.FindAll<Collider>())
        if (c->IsLive()) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
    scene_.RemoveSystem(*this);
    std::erase_if(Registry(), [&](const auto& e) { return e.second == this; });
    for (auto& c : impl_->colliders) c->collider->state_ = nullptr;
    for (auto& b : impl_->bodies) b->rigidbody->state_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (const auto& [s, w] : Registry())
        if (s == &scene) return w;
    return nullptr;
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->layerMatrix;
    if (collide) {
        m[static_cast<std::size_t>(a)] |= LayerBit(b);
        m[static_cast<std::size_t>(b)] |= LayerBit(a);
    } else {
        m[static_cast<std::size_t>(a)] &= ~LayerBit(b);
        m[static_cast<std::size_t>(b)] &= ~LayerBit(a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount) return false;
    return (impl_->layerMatrix[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.state_) return;
    auto s = std::make_unique<ColliderState>();
    s->collider = &c;
    s->serial = impl_->nextSerial++;
    c.state_ = s.get();
    impl_->colliders.push_back(std::move(s));
    impl_->Realize(c.gameObject());
}

void PhysicsWorld::Remove(Collider& c) {
    if (!c.state_) return;
    ColliderState* s = c.state_;
    impl_->EndPairsOf(*s);
    if (!c.state_) return;  // an exit callback already took it out (re-entered through a nested disable)
    GameObject& go = c.gameObject();
    impl_->Unrealize(go);
    c.state_ = nullptr;
    std::erase_if(impl_->colliders, [s](const auto& p) { return p.get() == s; });
    impl_->Realize(go);
    impl_->EndSilencedPairsOf(go);
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.state_) return;
    auto s = std::make_unique<BodyState>();
    s->rigidbody = &b;
    b.state_ = s.get();
    impl_->bodies.push_back(std::move(s));
    impl_->Realize(b.gameObject());
    impl_->EndSilencedPairsOf(b.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (!b.state_) return;
    BodyState* s = b.state_;
    GameObject& go = b.gameObject();
    impl_->Unrealize(go);
    b.state_ = nullptr;
    std::erase_if(impl_->bodies, [s](const auto& p) { return p.get() == s; });
    impl_->Realize(go);
    impl_->EndSilencedPairsOf(go);
}

void PhysicsWorld::Simulate(float seconds) {
    Impl& m = *impl_;
    m.SyncIn(true);
    if (seconds > 0) m.world.stepSimulation(seconds, 0, seconds);
    m.SyncOut();
    m.CollectTouching();
    m.TakeReports();
    m.Deliver();
}

void PhysicsWorld::RunPhase(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::FixedSteps) Simulate(scene.time().FixedDeltaTime());
}

namespace {
struct ClosestVisible final : btCollisionWorld::ClosestRayResultCallback {
    const PhysicsWorld::Impl& impl;
    btVector3 origin;
    LayerMask mask;
    bool triggers;
    ClosestVisible(const PhysicsWorld::Impl& i, const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : ClosestRayResultCallback(from, to), impl(i), origin(from), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderState* s = StateOf(o);
        if (!impl.Usable(s)) return false;
        if ((LayerBit(s->collider->gameObject().layer) & mask) == 0) return false;
        if (s->trigger && !triggers) return false;
        // A ray passes through the collider it starts in (a runner probing from inside its own body).
        return !Contains(s->key, o->getWorldTransform().invXform(origin));
    }
};
}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, TriggerQuery triggers) {
    const Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3{} || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, kFarRay);
    impl_->SyncIn(false);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + dir * length);
    ClosestVisible cb(*impl_, from, to, mask, triggers == TriggerQuery::Collide);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const ColliderState* s = StateOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = s->collider;
    hit.rigidbody = s->body ? s->body->rigidbody : nullptr;
    return true;
}

}  // namespace Engine
