// Transforms: local and world space under a parent, reparenting, LookAt, direction vectors and sibling order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using ::testing::ElementsAre;

// Absolute, and shared by positions, directions, scales and angles in degrees.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // Without a parent the object becomes a root. The reference belongs to the scene, so it must
    // not be used once the object is destroyed.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).transform();
    }
    std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (Transform* t : list) out.push_back(t->gameObject().name);
        return out;
    }

    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
};

// The parent combines an offset, a turn and a scale, so applying them in the wrong order gives a
// different point.
TEST_F(TransformTest, WorldSpaceComposesTheParentsPositionRotationAndScale) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});  // turns +X to -Z and +Z to +X
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({0.5f, 1, 1});

    // Local (1,0,0) is scaled to (2,0,0), turned to (0,0,-2) and moved by (1,2,3), which gives
    // (1,2,1).
    ExpectNear(child.position(), {1, 2, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    // Scales multiply per axis: 0.5 times 2 is 1 on x.
    ExpectNear(child.lossyScale(), {1, 2, 2});
    ExpectNear(child.eulerAngles(), {0, 90, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(parent.InverseTransformPoint({3, 2, 3}), {0, 0, 1});

    // The world offset from the parent is (0,0,2). Undoing the turn gives (-2,0,0) and undoing the
    // scale (-1,0,0).
    child.SetPosition({1, 2, 5});  // world in, local kept relative to the parent
    ExpectNear(child.localPosition(), {-1, 0, 0});
    ExpectNear(child.position(), {1, 2, 5});
    // A world rotation of zero needs a local turn of -90 to cancel the parent's, and that reads
    // back as 270.
    child.SetRotation(Quaternion::Identity());
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
    ExpectNear(child.forward(), {0, 0, 1});
    // Moves one world unit; the parent's scale of 2 does not double it.
    child.Translate({0, 1, 0});
    ExpectNear(child.position(), {1, 3, 5});
}

// Keeping the world placement: the offset (-10,4,0) turned back by 90 degrees is (4,10,0), and
// halved (2,5,0). Keeping the local one: (0,4,0) doubles to (0,8,0), turns to (-8,0,0) and lands
// at (2,0,0).
TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform& parent = Make("Parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});  // turns +Y to -X
    parent.SetLocalScale({2, 2, 2});

    struct Case {
        const char* name;
        bool worldPositionStays;
        Vector3 position, localPosition;
    };
    for (const Case& c : {Case{"keeps world", true, {0, 4, 0}, {2, 5, 0}}, Case{"keeps local", false, {2, 0, 0}, {0, 4, 0}}}) {
        SCOPED_TRACE(c.name);
        Transform& t = Make("Moved");
        t.SetPosition({0, 4, 0});
        ASSERT_TRUE(t.SetParent(&parent, c.worldPositionStays));
        ExpectNear(t.localPosition(), c.localPosition);
        ExpectNear(t.position(), c.position);
        if (c.worldPositionStays) {
            // World size and direction stay too, so the local scale and rotation have to absorb
            // the parent's.
            ExpectNear(t.lossyScale(), {1, 1, 1});
            ExpectNear(t.up(), {0, 1, 0});
        }
        EXPECT_EQ(t.parent(), &parent);
        // The default flag keeps the world placement, so both cases stay where they were under the
        // parent.
        t.SetParent(nullptr);
        ExpectNear(t.position(), c.position);
        EXPECT_EQ(t.parent(), nullptr);
    }
}

// Either call would close a loop in the hierarchy. SetParent answers false and leaves the parent
// as it was. IsChildOf looks through B, so it covers any ancestor and not just the direct parent.
TEST_F(TransformTest, ParentingUnderOnesOwnDescendantIsRefused) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& c = Make("C", &b);
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
}

TEST_F(TransformTest, DirectionVectorsFollowTheRotation) {
    struct Case {
        const char* name;
        Vector3 euler, forward, up, right;
    };
    // Positive yaw takes +Z to +X, positive pitch tips forward down, and positive roll takes +X to
    // +Y. A flipped sign in one axis fails its row.
    const Case cases[] = {
        {"identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"yaw 90", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"pitch -90 looks up", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
        {"roll 90", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        t.SetEulerAngles(c.euler);
        ExpectNear(t.forward(), c.forward);
        ExpectNear(t.up(), c.up);
        ExpectNear(t.right(), c.right);
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    struct Case {
        const char* name;
        Vector3 target, forward, up;
    };
    // 0.70711 is 1 over the square root of 2. In the last row up has to lean back by the same
    // angle as forward rises, since the two must stay perpendicular.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, {0, 0, 1}, {0, 1, 0}},
        {"to the right", {3, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"behind", {0, 0, -2}, {0, 0, -1}, {0, 1, 0}},
        {"above and ahead", {0, 1, 1}, {0, 0.70711f, 0.70711f}, {0, 0.70711f, -0.70711f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        t.LookAt(c.target);
        ExpectNear(t.forward(), c.forward);
        ExpectNear(t.up(), c.up);
    }

    // Under a turned parent, and at another transform.
    Transform& parent = Make("Parent");
    parent.SetEulerAngles({0, 45, 0});
    Transform& eye = Make("Eye", &parent);
    // The eye is placed in world space, so the direction to the target is (0,0,-5) whatever the
    // parent's turn. An aim stored as a local rotation would come out 45 degrees off.
    eye.SetPosition({1, 0, 1});
    Transform& target = Make("Target");
    target.SetPosition({1, 0, -4});
    eye.LookAt(target);
    ExpectNear(eye.forward(), {0, 0, -1});

    // Looking at its own position changes nothing.
    const Quaternion before = eye.rotation();
    // The direction has zero length here and gives no rotation, so the old one must survive.
    eye.LookAt(eye.position());
    EXPECT_LT(Quaternion::Angle(before, eye.rotation()), 1e-3f);
}

// Each move below starts from the order the previous one left, so the steps cannot be reordered.
TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
    Transform& parent = Make("Parent");
    Transform& a = Make("A", &parent);
    Transform& b = Make("B", &parent);
    Transform& c = Make("C", &parent);
    EXPECT_THAT(Names(parent.children()), ElementsAre("A", "B", "C"));
    EXPECT_EQ(parent.childCount(), 3);
    EXPECT_EQ(parent.GetChild(1), &b);
    // An index outside the list gives null on both sides.
    EXPECT_EQ(parent.GetChild(3), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    c.SetAsFirstSibling();
    EXPECT_THAT(Names(parent.children()), ElementsAre("C", "A", "B"));
    a.SetAsLastSibling();
    EXPECT_THAT(Names(parent.children()), ElementsAre("C", "B", "A"));
    b.SetSiblingIndex(99);  // clamped to the end
    EXPECT_THAT(Names(parent.children()), ElementsAre("C", "A", "B"));
    // The index counts after the child is taken out: C, A without B, then B goes in at 1 and A
    // moves to 2.
    b.SetSiblingIndex(1);
    EXPECT_THAT(Names(parent.children()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(b.GetSiblingIndex(), 1);

    // A joins the roots at the end, behind Parent.
    a.SetParent(nullptr);  // roots have sibling order too
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsFirstSibling();
    EXPECT_EQ(scene.RootObjects().front(), &a.gameObject());

    scene.Destroy(b.gameObject());
    driver.Step();
    // Checked after a frame has run. A already left for the roots, so C alone remains.
    EXPECT_THAT(Names(parent.children()), ElementsAre("C"));
}

}  // namespace
