/*
 * Mirrors a scene's live 2D bodies and colliders in a Box2D world, steps that world and carries
 * the results back. Enabling or disabling a component finds the world through a registry and only
 * adds or removes a record. The component, and for colliders the fixture's user data, point at
 * that record. Box2D bodies and fixtures are made later, at the start of Simulate, which then
 * steps, writes poses back and reports contacts, in that order. Contacts found during the step are
 * queued and told to listeners last, when Box2D can be changed again.
 */
#include "Engine/Physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"

namespace Engine {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Floor for authored masses: without it Box2D would take a mass of zero or less as 1.
constexpr float kMinimumMass = 0.001f;

// The pose of a transform in the plane: its position's x and y, and its turn about Z in radians (the angle
// that takes +Y to its up axis, counter-clockwise as the camera sees it).
struct Pose2D {
    b2Vec2 position{0, 0};
    float angle = 0;
    // Exact comparison on purpose: both sides come from PoseOf, so an untouched transform matches
    // bit for bit and the smallest edit counts as a move.
    bool operator==(const Pose2D& o) const {
        return position.x == o.position.x && position.y == o.position.y && angle == o.angle;
    }
};

// The angle lies between -pi and pi: an up axis of (0, 1, 0) gives 0, and (-1, 0, 0) gives
// atan2(1, 0), a quarter turn counter-clockwise.
Pose2D PoseOf(const Transform& t) {
    const Vector3 p = t.position();
    const Vector3 up = t.up();
    return {{p.x, p.y}, std::atan2(-up.x, up.y)};
}

Quaternion RotationOf(float angle) { return Quaternion::AngleAxis(angle * kRadToDeg, {0, 0, 1}); }

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// What a collider's fixture was built from; a change rebuilds it.
struct ShapeKey {
    ColliderShape2D shape = ColliderShape2D::Circle;
    Vector2 size;    // radius (x) or box edges, world scale applied
    Vector2 offset;  // world scale applied
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
};

// The offset keeps the sign of the scale, so mirroring moves the shape to the other side, while
// sizes use magnitudes. With scale (-2, 1), a box of size (1, 3) at offset (1, 0) becomes size (2,
// 3) at (-2, 0).
ShapeKey KeyOf(const Collider2D& c) {
    const Vector3 s = c.transform().lossyScale();
    const Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
    ShapeKey k;
    k.shape = c.shape();
    k.trigger = c.isTrigger;
    k.offset = {c.offset.x * s.x, c.offset.y * s.y};
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale (-2, 1) becomes 1.
        const float r = std::fabs(circle->radius) * std::max(scale.x, scale.y);
        k.size = {r, r};
    } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        k.size = {std::fabs(box->size.x) * scale.x, std::fabs(box->size.y) * scale.y};
    }
    return k;
}

}  // namespace

namespace detail {

// The record of one joined Rigidbody2D. The component and its colliders' records hold plain
// pointers to it, so it must keep its address; the vector of unique_ptr sees to that.
struct Body2DState {
    Rigidbody2D* rigidbody = nullptr;
    Ref<Rigidbody2D> ref;
    // Null from joining until the next Sync creates it.
    b2Body* body = nullptr;
    Pose2D lastPose;        // where the world last put the body or its transform
    // Starts below kMinimumMass, so it cannot equal a clamped mass.
    float appliedMass = -1;  // the mass last given to Box2D
    // Set whenever Box2D may have recalculated the mass from the shapes; ApplyMass then puts the
    // authored mass back and clears it.
    bool shapeChanged = true;
};

// The record of one joined collider. While it has a fixture, exactly one of `body` and `ownBody`
// is set; between Remove of its body and the next Sync it may have neither.
struct Collider2DState {
    Collider2D* collider = nullptr;
    Ref<Collider2D> ref;
    b2Fixture* fixture = nullptr;
    Body2DState* body = nullptr;  // the body the fixture hangs on, or nullptr (then `ownBody` holds it)
    b2Body* ownBody = nullptr;    // the static body of a collider without a Rigidbody2D
    // Kept up only for `ownBody`; a fixture on a Rigidbody2D moves with that body.
    Pose2D lastPose;
    ShapeKey key;
};

}  // namespace detail

using detail::Body2DState;
using detail::Collider2DState;

struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::unique_ptr<Body2DState>> bodies;         // joining order
    std::vector<std::unique_ptr<Collider2DState>> colliders;  // joining order
    std::array<LayerMask, kLayerCount> layerMatrix{};
    // True only inside b2World::Step, which tells contacts that change in the simulation from
    // those cut by destroying or altering bodies and fixtures.
    bool stepping = false;

    // Holds handles instead of pointers, since a callback for an earlier event may destroy either
    // collider before this one is delivered.
    struct ContactEvent {
        bool begin = true;
        bool trigger = false;
        Ref<Collider2D> a, b;
    };
    std::vector<ContactEvent> events;

    Impl() {
        layerMatrix.fill(kAllLayers);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    static Collider2DState* StateOf(b2Fixture* f) {
        return f ? reinterpret_cast<Collider2DState*>(f->GetUserData().pointer) : nullptr;
    }

    // --- Box2D callbacks (inside b2World::Step, or while a body or fixture is destroyed) -------------------

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2DState* a = StateOf(fa);
        const Collider2DState* b = StateOf(fb);
        if (!a || !b) return false;
        const int la = a->collider->gameObject().layer;
        const int lb = b->collider->gameObject().layer;
        if (la < 0 || la >= kLayerCount || lb < 0 || lb >= kLayerCount) return false;
        // One row is enough because SetLayerCollision keeps the matrix symmetric. For layers 0 and
        // 3 this tests row 0 against the bit 8.
        return (layerMatrix[static_cast<std::size_t>(la)] & LayerBit(lb)) != 0;
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // Only queues: Box2D is locked during a step, so a listener called from here could not create
    // or destroy bodies.
    void Record(b2Contact* contact, bool begin) {
        // Ends that come from a collider leaving the world are not reported (see the header).
        if (!stepping) return;
        Collider2DState* a = StateOf(contact->GetFixtureA());
        Collider2DState* b = StateOf(contact->GetFixtureB());
        if (!a || !b) return;
        // One sensor is enough to make the pair a trigger pair.
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        events.push_back({begin, trigger, a->ref, b->ref});
    }

    // --- Building -----------------------------------------------------------------------------------------

    void DropFixture(Collider2DState& s) {
        // Destroying the static body takes its fixture with it, so the fixture must not be
        // destroyed separately.
        if (s.ownBody) {
            world.DestroyBody(s.ownBody);
        } else if (s.fixture && s.body && s.body->body) {
            s.body->body->DestroyFixture(s.fixture);
            // Box2D recalculates the body's mass when a fixture goes, which overwrites the
            // authored one.
            s.body->shapeChanged = true;
        }
        s.ownBody = nullptr;
        s.fixture = nullptr;
        s.body = nullptr;
    }

    // Expects a record without a fixture and, when there is an owner, an owner whose Box2D body
    // already exists. Sync ensures both.
    void BuildFixture(Collider2DState& s, Body2DState* owner) {
        s.key = KeyOf(*s.collider);
        b2Body* target = nullptr;
        if (owner) {
            target = owner->body;
            owner->shapeChanged = true;
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            s.lastPose = PoseOf(s.collider->transform());
            def.position = s.lastPose.position;
            def.angle = s.lastPose.angle;
            s.ownBody = target = world.CreateBody(&def);
        }
        // These may be locals because CreateFixture copies the shape.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (s.key.shape == ColliderShape2D::Circle) {
            circle.m_p.Set(s.key.offset.x, s.key.offset.y);
            // The floor keeps a zero radius from making a degenerate shape; the box below has the
            // same floor.
            circle.m_radius = std::max(s.key.size.x, b2_linearSlop);
            fd.shape = &circle;
        } else {
            // SetAsBox takes half edges, so a size of (2, 1) is passed as 1 and 0.5.
            box.SetAsBox(std::max(s.key.size.x * 0.5f, b2_linearSlop), std::max(s.key.size.y * 0.5f, b2_linearSlop),
                         b2Vec2(s.key.offset.x, s.key.offset.y), 0);
            fd.shape = &box;
        }
        // The resulting mass is replaced by ApplyMass, but the density must not be zero, or there
        // would be no inertia to scale.
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = s.key.trigger;
        // The way back from a fixture to its collider in the contact callbacks; it holds as long
        // as the record stays at this address.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        s.fixture = target->CreateFixture(&fd);
        s.body = owner;
    }

    // Goes by the record, not by liveness, so it returns only a body that has joined and that Sync
    // has given a Box2D body. With several, the first one wins.
    static Body2DState* LiveBodyOf(const Collider2D& c) {
        for (Rigidbody2D* rb : c.gameObject().GetComponents<Rigidbody2D>())
            if (rb->state_) return rb->state_;
        return nullptr;
    }

    static void ApplyMass(Body2DState& b) {
        const float mass = std::max(b.rigidbody->mass, kMinimumMass);
        if (!b.shapeChanged && mass == b.appliedMass) return;
        b.shapeChanged = false;
        b.appliedMass = mass;
        // Box2D keeps masses for dynamic bodies only. Clearing the flag above loses nothing, since
        // Sync sets it again when the type changes.
        if (b.body->GetType() != b2_dynamicBody) return;
        // Worked example: a centred 2 by 1 box at density 1 has mass 2 and inertia 2 * (4 + 1) /
        // 12, about 0.83. An authored mass of 6 is three times that, so the inertia becomes 2.5.
        // The centre of mass stays as Box2D found it.
        b2MassData md;
        b.body->GetMassData(&md);
        // Box2D works the mass out from the shapes' areas; the authored mass wins, the inertia scaled with it.
        if (md.mass > 0) md.I *= mass / md.mass;
        else md.I = 0;
        md.mass = mass;
        if (b.rigidbody->freezeRotation) md.I = 0;
        b.body->SetMassData(&md);
    }

    // Step 1 of a fixed step.
    void Sync() {
        // Bodies come first because fixtures are hung on them below, and masses last because
        // adding or removing fixtures changes them.
        for (auto& up : bodies) {
            Body2DState& b = *up;
            Rigidbody2D& rb = *b.rigidbody;
            const Pose2D pose = PoseOf(rb.transform());
            if (!b.body) {
                b2BodyDef def;
                def.type = ToB2(rb.bodyType);
                def.position = pose.position;
                def.angle = pose.angle;
                b.body = world.CreateBody(&def);
                b.lastPose = pose;
            }
            if (b.body->GetType() != ToB2(rb.bodyType)) {
                // Changing the type makes Box2D recalculate the mass, as does changing fixed
                // rotation below.
                b.body->SetType(ToB2(rb.bodyType));
                b.shapeChanged = true;
            }
            if (b.body->IsFixedRotation() != rb.freezeRotation) {
                b.body->SetFixedRotation(rb.freezeRotation);
                b.shapeChanged = true;
            }
            b.body->SetGravityScale(rb.gravityScale);
            // WriteBack stores the pose it wrote, so a difference means the transform was changed
            // from elsewhere.
            if (!(pose == b.lastPose)) {
                b.body->SetTransform(pose.position, pose.angle);
                b.lastPose = pose;
            }
            // Only velocities set since the last step are handed over; otherwise Box2D's own would
            // lose nothing but be needlessly overwritten.
            if (rb.velocityDirty_) b.body->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
            if (rb.angularDirty_) b.body->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
            // Box2D's setters wake a body only for a velocity other than zero; this covers zero as
            // well.
            if (rb.velocityDirty_ || rb.angularDirty_) b.body->SetAwake(true);
            rb.velocityDirty_ = rb.angularDirty_ = false;
        }
        for (auto& up : colliders) {
            Collider2DState& s = *up;
            Body2DState* owner = LiveBodyOf(*s.collider);
            // A collider whose object gains or loses a body gets a new owner here, so its fixture
            // moves between its own static body and that one.
            if (s.fixture && (owner != s.body || !(KeyOf(*s.collider) == s.key))) DropFixture(s);
            if (!s.fixture) BuildFixture(s, owner);
            if (s.ownBody) {
                const Pose2D pose = PoseOf(s.collider->transform());
                if (!(pose == s.lastPose)) {
                    s.ownBody->SetTransform(pose.position, pose.angle);
                    s.lastPose = pose;
                }
            }
        }
        for (auto& b : bodies) ApplyMass(*b);
    }

    // Step 3.
    void WriteBack() {
        for (auto& up : bodies) {
            Body2DState& b = *up;
            if (!b.body || b.body->GetType() == b2_staticBody) continue;
            Rigidbody2D& rb = *b.rigidbody;
            Transform& t = rb.transform();
            const b2Vec2 p = b.body->GetPosition();
            // The plane has no depth, so the transform keeps its own z.
            t.SetPosition({p.x, p.y, t.position().z});
            // Replaces the whole rotation, so a tilt about X or Y does not survive a step.
            t.SetRotation(RotationOf(b.body->GetAngle()));
            // Read back from the transform, not taken from Box2D, whose angle is not wrapped: 3.5
            // radians reads back as about -2.78. Storing 3.5 would look like an outside move at
            // the next Sync.
            b.lastPose = PoseOf(t);
            const b2Vec2 v = b.body->GetLinearVelocity();
            if (!rb.velocityDirty_) rb.velocity_ = {v.x, v.y};
            if (!rb.angularDirty_) rb.angularVelocity_ = b.body->GetAngularVelocity() * kRadToDeg;
        }
    }

    // Step 4.
    static void Tell(Collider2D& self, Collider2D& other, const ContactEvent& e) {
        GameObject& go = self.gameObject();
        if (!go.activeInHierarchy()) return;
        Collision2D collision{&other, other.attachedRigidbody(), &self};
        // Indexing, since a callback may add components; the count is read once.
        const std::size_t n = go.components().size();
        // Relies on the list not getting shorter during callbacks. A component added by one is not
        // told of this event.
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = go.components()[i].get();
            // Checked at each turn, since an earlier listener may have destroyed or disabled this
            // one.
            if (c->IsDestroyed() || !c->IsLive()) continue;
            auto* listener = dynamic_cast<IContactListener2D*>(c);
            if (!listener) continue;
            if (e.trigger) {
                if (e.begin) listener->OnTriggerEnter2D(other);
                else listener->OnTriggerExit2D(other);
            } else {
                if (e.begin) listener->OnCollisionEnter2D(collision);
                else listener->OnCollisionExit2D(collision);
            }
        }
    }

    // Works on a swapped-out list, so a callback that runs another step fills a fresh queue
    // instead of changing the one being walked.
    void Report() {
        std::vector<ContactEvent> due;
        due.swap(events);
        for (const ContactEvent& e : due) {
            for (int side = 0; side < 2; ++side) {
                // The handles are resolved again for the second side, because the first side's
                // callbacks may have destroyed either collider.
                Collider2D* self = side == 0 ? e.a.Get() : e.b.Get();
                Collider2D* other = side == 0 ? e.b.Get() : e.a.Get();
                // An exit is still told when an earlier callback switched a side off; an enter is not.
                if (!self || !other) break;
                if (e.begin && (!self->IsLive() || !other->IsLive())) break;
                Tell(*self, *other, e);
            }
        }
    }
};

// --- The world ---------------------------------------------------------------------------------------------

namespace {
// A function-local static is built at first use, so it does not depend on the order in which
// globals are initialized.
std::vector<std::pair<const Scene*, PhysicsWorld2D*>>& Registry() {
    static std::vector<std::pair<const Scene*, PhysicsWorld2D*>> registry;
    return registry;
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    if (Of(scene)) Log::Error("physics 2D: the scene already has a 2D physics world; the new one replaces it");
    std::erase_if(Registry(), [&](const auto& e) { return e.first == &scene; });
    Registry().emplace_back(&scene, this);
    scene.AddSystem(*this);
    // Picks up what was enabled before this world existed, as OnEnable found no world to join
    // then.
    for (Rigidbody2D* rb : scene.FindAll<Rigidbody2D>())
        if (rb->IsLive()) Add(*rb);
    for (Collider2D* c : scene.FindAll<Collider2D>())
        if (c->IsLive()) Add(*c);
}

// Leaves the registry and clears each surviving component's pointer, so a later OnDisable neither
// finds this world nor follows a freed record.
PhysicsWorld2D::~PhysicsWorld2D() {
    scene_.RemoveSystem(*this);
    std::erase_if(Registry(), [&](const auto& e) { return e.second == this; });
    // Components freed before the world (a scene torn down around it) are skipped through their handles.
    for (auto& c : impl_->colliders)
        if (Collider2D* live = c->ref.GetUnlessFreed()) live->state_ = nullptr;
    for (auto& b : impl_->bodies)
        if (Rigidbody2D* live = b->ref.GetUnlessFreed()) live->state_ = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Of(const Scene& scene) {
    for (const auto& [s, w] : Registry())
        if (s == &scene) return w;
    return nullptr;
}

Vector2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

// Box2D does not wake sleeping bodies for this; a resting body feels the new gravity once
// something wakes it.
void PhysicsWorld2D::SetGravity(Vector2 g) { impl_->world.SetGravity({g.x, g.y}); }

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = impl_->layerMatrix;
    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    // Both rows change together: keeping 2 and 5 apart clears bit 5 in row 2 and bit 2 in row 5.
    if (collide) {
        m[ia] |= LayerBit(b);
        m[ib] |= LayerBit(a);
    } else {
        m[ia] &= ~LayerBit(b);
        m[ib] &= ~LayerBit(a);
    }
    // Box2D asks the filter only when a pair first meets, so existing contacts must be marked to
    // be asked about again.
    for (auto& c : impl_->colliders)
        if (c->fixture) c->fixture->Refilter();
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (impl_->layerMatrix[static_cast<std::size_t>(a)] & LayerBit(b)) != 0;
}

void PhysicsWorld2D::Simulate(float seconds) {
    impl_->Sync();
    impl_->stepping = true;
    // 8 velocity and 3 position iterations of the solver.
    impl_->world.Step(seconds, 8, 3);
    // Cleared before the reports, so that colliders removed by callbacks queue no exits.
    impl_->stepping = false;
    impl_->WriteBack();
    impl_->Report();
}

void PhysicsWorld2D::RunPhase(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::FixedSteps) Simulate(scene.time().FixedDeltaTime());
}

// Touches no Box2D object, so a component may join at any time; Sync builds the rest. Joining
// twice does nothing.
void PhysicsWorld2D::Add(Collider2D& c) {
    if (c.state_) return;
    auto s = std::make_unique<Collider2DState>();
    s->collider = &c;
    s->ref = &c;
    c.state_ = s.get();
    impl_->colliders.push_back(std::move(s));
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (!c.state_) return;
    // Must come before the record is erased: Box2D may still call back with the fixture's user
    // data while destroying it.
    impl_->DropFixture(*c.state_);
    std::erase_if(impl_->colliders, [&](const auto& s) { return s.get() == c.state_; });
    c.state_ = nullptr;
}

void PhysicsWorld2D::Add(Rigidbody2D& b) {
    if (b.state_) return;
    auto s = std::make_unique<Body2DState>();
    s->rigidbody = &b;
    s->ref = &b;
    b.state_ = s.get();
    impl_->bodies.push_back(std::move(s));
}

void PhysicsWorld2D::Remove(Rigidbody2D& b) {
    Body2DState* s = b.state_;
    if (!s) return;
    // The body's fixtures go with it; their colliders are rebuilt as static ones at the next step.
    for (auto& c : impl_->colliders) {
        // Colliders on their own static body have a null `body` and are passed over. The others
        // must forget their fixture, or DropFixture would later destroy one already freed with the
        // body.
        if (c->body != s) continue;
        c->fixture = nullptr;
        c->body = nullptr;
    }
    // Still null when the body leaves before its first Sync.
    if (s->body) impl_->world.DestroyBody(s->body);
    std::erase_if(impl_->bodies, [&](const auto& e) { return e.get() == s; });
    b.state_ = nullptr;
}

// --- Components --------------------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(scene())) world->Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(scene())) world->Remove(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(scene())) world->Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(scene())) world->Remove(*this);
}

// Goes by liveness instead of a record, so it also answers when the scene has no 2D world.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Rigidbody2D* rb : gameObject().GetComponents<Rigidbody2D>())
        if (rb->IsLive()) return rb;
    return nullptr;
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

}  // namespace Engine
