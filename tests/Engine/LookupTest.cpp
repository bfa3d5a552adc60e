// Component lookup on the object, in parents, in children and in the whole scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Empty component types that differ only by type. SpecialMarker derives from Marker, so a search
// for Marker finds both, while Unused is never added and stands for a search without a result.
struct Marker : Engine::Component {};
struct SpecialMarker : Marker {};
struct Unused : Engine::Component {};

// Builds one tree for all the tests, with an active branch and an inactive one of the same shape.
class LookupTest : public ::testing::Test {
protected:
    // Root(Marker) -> [A(Marker, SpecialMarker) -> [A1(Marker)], B(inactive, Marker) -> [B1(Marker)]]
    LookupTest() {
        // The order of these calls matters: the scene-wide search is expected in the order the
        // components were added, A, A1, B, B1, although the objects themselves are created as A,
        // B, A1, B1.
        root.AddComponent<Marker>();
        a.AddComponent<Marker>();
        a.AddComponent<SpecialMarker>();
        a1.AddComponent<Marker>();
        b.AddComponent<Marker>();
        b1.AddComponent<Marker>();
        // Only B is switched off; B1 stays active itself and is inactive through its parent. The
        // step then lets the scene run one frame before a test looks.
        b.SetActive(false);
        driver.Step();
    }
    // Turns results into object names so that order and content can be compared at once. A star
    // marks a SpecialMarker: A carries two components and shows up as "A", "A*".
    static std::vector<std::string> Names(const std::vector<Marker*>& found) {
        std::vector<std::string> out;
        for (Marker* m : found) out.push_back(m->gameObject().name + (dynamic_cast<SpecialMarker*>(m) ? "*" : ""));
        return out;
    }

    // Members are initialized in the order they are declared: the driver before the scene
    // reference taken from it, and each parent before the children that need its transform.
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root.transform());
    GameObject& b = scene.CreateObject("B", &root.transform());
    GameObject& a1 = scene.CreateObject("A1", &a.transform());
    GameObject& b1 = scene.CreateObject("B1", &b.transform());
};

TEST_F(LookupTest, OnTheObjectFirstMatchAndAllInComponentOrder) {
    // Index 0 holds a component the object had before the fixture added its own, so the first
    // Marker is at 1 and the SpecialMarker at 2.
    EXPECT_EQ(a.GetComponent<Marker>(), a.components()[1].get());
    EXPECT_EQ(a.GetComponent<SpecialMarker>(), a.components()[2].get());
    EXPECT_EQ(a.GetComponent<Unused>(), nullptr);
    EXPECT_THAT(Names(a.GetComponents<Marker>()), ElementsAre("A", "A*"));
    EXPECT_EQ(a.GetComponent<Engine::Transform>(), &a.transform());
}

TEST_F(LookupTest, InParentsStartsAtTheObjectAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(a1.GetComponentInParent<SpecialMarker>(), a.GetComponent<SpecialMarker>());
    EXPECT_EQ(a1.GetComponentInParent<Marker>(), a1.GetComponent<Marker>());
    // The search goes upwards only: the SpecialMarker on A, a child of the root, is not seen from
    // the root.
    EXPECT_EQ(root.GetComponentInParent<SpecialMarker>(), nullptr);
    // B1 sits under the inactive B: the active search passes both by and finds the root.
    EXPECT_EQ(b1.GetComponentInParent<Marker>(), root.GetComponent<Marker>());
    EXPECT_EQ(b1.GetComponentInParent<Marker>(true), b1.GetComponent<Marker>());
}

TEST_F(LookupTest, InChildrenDepthFirstInSiblingOrder) {
    struct Case {
        bool includeInactive;
        std::vector<std::string> expected;
    };
    // Depth first, A1 comes before B, its parent's sibling. With inactive objects left out, the
    // whole branch under B is gone, B1 included.
    for (const Case& c : {Case{false, {"Root", "A", "A*", "A1"}}, Case{true, {"Root", "A", "A*", "A1", "B", "B1"}}}) {
        SCOPED_TRACE(c.includeInactive);
        EXPECT_EQ(Names(root.GetComponentsInChildren<Marker>(c.includeInactive)), c.expected);
    }
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>(), a.GetComponent<SpecialMarker>());
    // The object the search starts from gets no exception: B is inactive, so its own Marker is
    // passed over unless inactive ones are asked for.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true), b.GetComponent<Marker>());

    // Moving B to the front moves its whole branch, B and B1, ahead of A.
    b.transform().SetAsFirstSibling();
    EXPECT_THAT(Names(root.GetComponentsInChildren<Marker>(true)), ElementsAre("Root", "B", "B1", "A", "A*", "A1"));
}

TEST_F(LookupTest, InTheSceneInCreationOrder) {
    EXPECT_THAT(Names(scene.FindAll<Marker>()), ElementsAre("Root", "A", "A*", "A1"));
    EXPECT_THAT(Names(scene.FindAll<Marker>(true)), ElementsAre("Root", "A", "A*", "A1", "B", "B1"));
    EXPECT_EQ(scene.FindFirst<SpecialMarker>(), a.GetComponent<SpecialMarker>());
    EXPECT_EQ(scene.FindFirst<Unused>(), nullptr);
    EXPECT_THAT(scene.FindAll<Unused>(), IsEmpty());

    // Reordering siblings does not change creation order; destroyed components drop out at once.
    b.transform().SetAsFirstSibling();
    // Destroying A takes its child A1 along. Both are missing from the search before the next
    // step, and the step changes nothing more.
    scene.Destroy(a);
    EXPECT_THAT(Names(scene.FindAll<Marker>(true)), ElementsAre("Root", "B", "B1"));
    driver.Step();
    EXPECT_THAT(Names(scene.FindAll<Marker>(true)), ElementsAre("Root", "B", "B1"));
    EXPECT_EQ(scene.FindFirst<Marker>(true), root.GetComponent<Marker>());
}

TEST_F(LookupTest, ActiveInHierarchyFollowsEveryAncestor) {
    EXPECT_TRUE(a1.activeInHierarchy());
    EXPECT_FALSE(b1.activeInHierarchy());
    EXPECT_TRUE(b1.activeSelf());
    // Switching the root off leaves each child's own flag alone, so switching it on again brings
    // A1's component back to life.
    root.SetActive(false);
    EXPECT_FALSE(a1.activeInHierarchy());
    EXPECT_FALSE(a1.GetComponent<Marker>()->IsLive());
    root.SetActive(true);
    EXPECT_TRUE(a1.GetComponent<Marker>()->IsLive());
    // B1's own flag was on the whole time; moved from the inactive B to the active A, it becomes
    // live without a SetActive call.
    b1.transform().SetParent(&a.transform());
    EXPECT_TRUE(b1.activeInHierarchy());
    EXPECT_TRUE(b1.GetComponent<Marker>()->IsLive());
}

TEST_F(LookupTest, ObjectKeepsNameTagAndLayer) {
    EXPECT_EQ(a.tag, "Untagged");
    EXPECT_EQ(a.layer, 0);
    a.tag = "Player";
    a.layer = 5;
    // The tag is read back through a component found in the scene, which shows that its gameObject
    // is this same A.
    EXPECT_EQ(scene.FindFirst<SpecialMarker>()->gameObject().tag, "Player");
    EXPECT_THAT(scene.RootObjects(), ElementsAre(&root));
}

}  // namespace
