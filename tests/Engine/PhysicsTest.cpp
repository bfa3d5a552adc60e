// 3D physics: bodies and transforms, contact reports (enter, stay per fixed step, exit), the layer matrix,
// callbacks that destroy what they touch, ray casts and determinism.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::BoxCollider;
using Engine::CapsuleCollider;
using Engine::Collider;
using Engine::Collision;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::SphereCollider;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every contact report its object gets as "<Stage> <other object>@<fixed step>", counting its own
// fixed steps so that a stay can be matched to the step it came in (reports come before FixedUpdate).
struct ContactLog : Engine::Component {
    // Not owned; the vector must outlive the component. Null switches recording off, while
    // onReport is still called.
    std::vector<std::string>* out = nullptr;
    // Raised after the reports of a step, so the first step's reports carry 0 and those of step n
    // carry n - 1.
    int fixedSteps = 0;
    // Runs after the line is recorded, so a callback that destroys or deactivates an object cannot
    // lose the report that led to it.
    std::function<void(ContactLog&, const std::string& stage, GameObject& other)> onReport;
    // Filled on enter only, so that a test can look at the contact points after the step.
    std::vector<Collision> collisions;

    void FixedUpdate() override { ++fixedSteps; }
    // Builds lines such as "Box Enter Floor@12". The spaces around the stage matter, because Only
    // searches for them.
    void Note(const std::string& stage, GameObject& other) {
        if (out) out->push_back(gameObject().name + " " + stage + " " + other.name + "@" + std::to_string(fixedSteps));
        if (onReport) onReport(*this, stage, other);
    }
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c.gameObject()); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c.gameObject()); }
    void OnCollisionEnter(Collision& c) override {
        // Stored before Note, so that onReport already finds the collision in the list.
        collisions.push_back(c);
        Note("Enter", c.gameObject());
    }
    void OnCollisionStay(Collision& c) override { Note("Stay", c.gameObject()); }
    void OnCollisionExit(Collision& c) override { Note("Exit", c.gameObject()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the scene is ready here. Speeds checked
    // below build on this step length.
    PhysicsTest() { scene.time().SetFixedDeltaTime(1.0f / 60); }

    // The position is the centre and the size the full edge length: a floor at y 0 with height 1
    // has its top at 0.5. Without a call to Body the object is a static collider.
    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(position);
        auto& c = go.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return go;
    }
    Rigidbody& Body(GameObject& go, bool kinematic = false) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        return rb;
    }
    // Only objects with a log add lines, so a contact gives two lines when both sides have one and
    // a single line otherwise.
    ContactLog& Log(GameObject& go) {
        auto& l = go.AddComponent<ContactLog>();
        l.out = &events;
        return l;
    }
    // Only the events with `stage` in them.
    [[nodiscard]] std::vector<std::string> Only(const std::string& stage) const {
        std::vector<std::string> r;
        // The spaces keep "Enter" from also matching "TriggerEnter".
        for (const auto& e : events)
            if (e.find(" " + stage + " ") != std::string::npos) r.push_back(e);
        return r;
    }

    // The order of these members matters: they are destroyed in reverse, so the physics world goes
    // before the scene it refers to, and the event list outlives the logs that point to it.
    std::vector<std::string> events;
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    Engine::PhysicsWorld physics{scene};
};

TEST_F(PhysicsTest, FallingBoxLandsOnceStaysEveryFixedStepAndLeavesWhenLifted) {
    GameObject& floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& box = Box("Box", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = Body(box);
    ContactLog& boxLog = Log(box);
    Log(floor);

    // The box's underside starts at 2.5 and the floor's top is at 0.5. Falling 2 units takes about
    // 0.64 seconds, which leaves over a second of resting contact to count stays in.
    driver.StepSeconds(2.0);
    ASSERT_EQ(Only("Enter").size(), 2u) << "both objects hear the landing once";
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.05f) << "rests on the floor's top";
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
    ASSERT_EQ(boxLog.collisions.size(), 1u);
    // The box's own view of the contact, so the other object is the floor and the normal points
    // towards the box.
    const Collision& landing = boxLog.collisions[0];
    EXPECT_EQ(&landing.gameObject(), &floor);
    EXPECT_EQ(landing.rigidbody, nullptr) << "the floor is a static collider";
    ASSERT_GT(landing.contactCount, 0);
    EXPECT_GT(landing.contacts[0].normal.y, 0.9f) << "the normal pushes the box up, away from the floor";
    EXPECT_NEAR(landing.contacts[0].point.y, 0.5f, 0.05f);

    // One stay per fixed step after the enter, for each side, and nothing else.
    const std::string enter = Only("Enter")[0];
    // Takes the number behind the '@': "Floor Enter Box@38" gives 38. Both logs count the same
    // steps, so either side's line will do.
    const int enteredAt = std::stoi(enter.substr(enter.find('@') + 1));
    std::vector<std::string> expectedStays;
    // The bound is exclusive because reports come before the counter goes up: after 120 steps the
    // last stay is marked 119.
    for (int step = enteredAt + 1; step < boxLog.fixedSteps; ++step)
        expectedStays.push_back("Box Stay Floor@" + std::to_string(step));
    std::vector<std::string> boxStays;
    for (const auto& e : Only("Stay"))
        if (e.rfind("Box ", 0) == 0) boxStays.push_back(e);
    EXPECT_EQ(boxStays, expectedStays);
    // The floor hears as many stays as the box, which doubles the count.
    EXPECT_EQ(Only("Stay").size(), 2 * expectedStays.size());
    EXPECT_THAT(Only("Exit"), IsEmpty());

    // Lifted by its transform: the body is moved there and the contact ends at the next step.
    box.transform().SetPosition({0, 4, 0});
    // Cleared after the move and before the step, so that what follows stems from the step alone.
    events.clear();
    driver.Step();
    // The counter has already gone up by the time this is evaluated, hence the - 1 for the step
    // just run.
    EXPECT_THAT(Only("Exit"), ElementsAre("Floor Exit Box@" + std::to_string(boxLog.fixedSteps - 1),
                                          "Box Exit Floor@" + std::to_string(boxLog.fixedSteps - 1)));
    EXPECT_GT(box.transform().position().y, 3.9f);
}

TEST_F(PhysicsTest, KinematicRunnerMovedByItsTransformCrossesTheFinishTrigger) {
    // Spans x 4.5 to 5.5. The runner covers 120 * 0.1 = 12 units from x 0, so it enters and leaves
    // within the loop.
    GameObject& finish = Box("Finish", {5, 1, 0}, {1, 2, 6}, true);
    Log(finish);
    GameObject& runner = scene.CreateObject("Runner");
    runner.layer = 6;
    runner.transform().SetPosition({0, 1, 0});
    runner.AddComponent<CapsuleCollider>();
    Rigidbody& rb = Body(runner, true);
    rb.useGravity = true;  // kinematic: gravity does not move it
    Log(runner);

    for (int i = 0; i < 120; ++i) {
        // Moved before each step, so that every step sees a new position to derive the velocity
        // from.
        runner.transform().Translate({0.1f, 0, 0});
        driver.Step();
    }
    EXPECT_NEAR(runner.transform().position().y, 1.0f, 1e-5f);
    // 0.1 units in a step of 1/60 second make 6 units per second.
    EXPECT_NEAR(rb.velocity().x, 6.0f, 0.01f) << "a kinematic body reads the speed its transform moved at";
    EXPECT_THAT(Only("TriggerEnter"), ElementsAre(::testing::StartsWith("Finish TriggerEnter Runner@"),
                                                  ::testing::StartsWith("Runner TriggerEnter Finish@")));
    EXPECT_EQ(Only("TriggerExit").size(), 2u);
    EXPECT_GE(Only("TriggerStay").size(), 2u * 10);  // 1.5 units of overlap at 0.1 a step
}

// Each case takes one side out of the world and puts it back. The exit has to arrive inside the
// leaving call, while the new enter comes with the next step.
TEST_F(PhysicsTest, LeavingTheWorldEndsTheContactAtOnceAndComingBackStartsItAgain) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& runner = Box("Runner", {0, 0, 0}, {1, 1, 1});
    Body(runner, true);
    Log(zone);
    Log(runner);
    driver.Step();
    ASSERT_EQ(Only("TriggerEnter").size(), 2u);

    struct Case {
        const char* what;
        std::function<void()> leave, back;
    } cases[] = {
        {"collider disabled", [&] { zone.GetComponent<BoxCollider>()->SetEnabled(false); },
         [&] { zone.GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"object deactivated", [&] { zone.SetActive(false); }, [&] { zone.SetActive(true); }},
        {"body disabled (a solid pair with no simulated side)", [&] { runner.GetComponent<Rigidbody>()->SetEnabled(false); },
         [&] { runner.GetComponent<Rigidbody>()->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round counts only its own reports, and ends with the pair touching again, as the
        // next round needs it.
        events.clear();
        c.leave();
        // Inside the call, before any step; the deactivated zone's own log is no longer live.
        std::vector<std::string> exits = Only("TriggerExit");
        // At least one, not exactly two, since a deactivated zone no longer hears its own exit.
        ASSERT_FALSE(exits.empty());
        EXPECT_EQ(exits[0].rfind("Runner TriggerExit Zone", 0) == 0 || exits[0].rfind("Zone TriggerExit Runner", 0) == 0, true);
        driver.Step();
        // A step taken while one side is away must not start the contact anew.
        EXPECT_THAT(Only("TriggerEnter"), IsEmpty());
        c.back();
        driver.Step();
        EXPECT_EQ(Only("TriggerEnter").size(), 2u);
    }
}

// The race's runner: a simulated upright body driven by setting its velocity every frame, stopped by the
// kinematic wall in front of it, which moves on by its transform.
TEST_F(PhysicsTest, SimulatedRunnerDrivenByVelocityStopsAtAKinematicWallAndGoesOnWhenItMoves) {
    // The floor's top is at y 0, so a runner standing on it keeps its centre at the height of 1
    // checked below.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 4});
    GameObject& runner = scene.CreateObject("Runner");
    runner.transform().SetPosition({0, 1, 0});
    auto& capsule = runner.AddComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    Rigidbody& rb = Body(runner);
    // Keeps the capsule from tipping over when it meets the wall; the exact comparison with the
    // identity rotation depends on it.
    rb.freezeRotation = true;
    Log(runner);
    GameObject& wall = Box("Wall", {3, 1, 0}, {0.2f, 2, 4});
    Body(wall, true);
    Log(wall);

    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Only the horizontal speed is imposed. Passing the current y on leaves falling and
            // standing to the simulation.
            const Vector3 v = rb.velocity();
            rb.SetVelocity({2.8f, v.y, 0});
            driver.Step();
        }
    };
    // Unhindered, the runner would cover 2.8 * 2 = 5.6 units, well past the wall.
    run(120);
    // The wall's centre less half its thickness and the capsule's radius: 3 - 0.1 - 0.4 = 2.5.
    EXPECT_NEAR(runner.transform().position().x, 3 - 0.1f - 0.4f, 0.05f) << "stopped by the wall";
    EXPECT_NEAR(runner.transform().position().y, 1.0f, 0.05f) << "on its feet";
    EXPECT_EQ(runner.transform().rotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(wall.transform().position(), (Vector3{3, 1, 0})) << "a kinematic wall is not pushed";
    // The floor has no log, so its contact shows up from the runner's side only.
    EXPECT_THAT(Only("Enter"), ElementsAre(::testing::StartsWith("Runner Enter Floor@"),
                                           ::testing::StartsWith("Runner Enter Wall@"),
                                           ::testing::StartsWith("Wall Enter Runner@")));

    wall.transform().SetPosition({6, 1, 0});
    events.clear();
    // The way from 2.5 to 5.5 takes about 1.1 seconds at 2.8 units per second, so two seconds are
    // enough to reach the wall again.
    run(120);
    EXPECT_NEAR(runner.transform().position().x, 6 - 0.1f - 0.4f, 0.05f);
    EXPECT_THAT(Only("Exit"), ElementsAre(::testing::StartsWith("Runner Exit Wall@"), ::testing::StartsWith("Wall Exit Runner@")));
    // The runner never left the floor, so only the two sides of the wall contact are new.
    EXPECT_EQ(Only("Enter").size(), 2u) << "the wall again";
}

TEST_F(PhysicsTest, SwitchingATriggerToSolidEndsThePairAndStartsOneOfTheOtherKind) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, true);
    GameObject& box = Box("Box", {0, 0.2f, 0}, {1, 1, 1});
    // Without this the box would start to fall inside the trigger, and later be moved by more than
    // the contact under test.
    Body(box).useGravity = false;
    Log(box);
    driver.Step(2);
    EXPECT_THAT(Only("TriggerEnter"), ElementsAre(::testing::StartsWith("Box TriggerEnter Zone@")));
    events.clear();
    // A plain field set between steps; the world has to notice the change by itself at the next
    // one.
    zone.GetComponent<BoxCollider>()->isTrigger = false;
    driver.Step(2);
    // Stops the test here if lines are missing, because the next checks index into the list.
    ASSERT_GE(events.size(), 2u);
    // The old pair ends before the new one starts, so a listener that counts what it touches stays
    // balanced.
    EXPECT_THAT(events[0], ::testing::StartsWith("Box TriggerExit Zone@"));
    EXPECT_THAT(events[1], ::testing::StartsWith("Box Enter Zone@"));
    EXPECT_THAT(Only("TriggerStay"), IsEmpty());
}

TEST_F(PhysicsTest, TheLayerMatrixKeepsAPairApart) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1});
    ghost.layer = 8;
    Body(ghost);
    Log(ghost);
    GameObject& finish = Box("Finish", {3, 2, 0}, {1, 1, 1}, true);
    // Placed exactly on the finish, so the two overlap from the start and only the matrix keeps
    // them silent.
    GameObject& rival = Box("Rival", {3, 2, 0}, {1, 1, 1});
    rival.layer = 7;
    Body(rival, true);
    Log(rival);
    Log(finish);
    physics.SetLayerCollision(8, 0, false);
    physics.SetLayerCollision(0, 7, false);
    // Set as (8, 0) and asked as (0, 8): the order of the layers makes no difference.
    EXPECT_FALSE(physics.LayersCollide(0, 8));
    EXPECT_TRUE(physics.LayersCollide(8, 8));

    driver.StepSeconds(1.0);
    EXPECT_THAT(events, IsEmpty());
    // Resting on the floor would leave it at y 1; a free fall of one second takes it from 2 to
    // about -2.9.
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the floor";

    physics.SetLayerCollision(0, 7, true);  // applies at the next step to a pair already overlapping
    driver.Step();
    EXPECT_EQ(Only("TriggerEnter").size(), 2u);
}

// A component on the floor that destroys (or deactivates) whatever lands on it, and one on a box that
// destroys the floor: every report is delivered from a list taken after the step, so nothing dangles.
TEST_F(PhysicsTest, ContactCallbacksMayDestroyOrDeactivateEitherSide) {
    GameObject& floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    // The gap to the floor is 0.2 units, a fall of about 0.2 seconds. Both boxes start at the same
    // height, so they land together.
    GameObject& doomed = Box("Doomed", {-2, 1.2f, 0}, {1, 1, 1});
    GameObject& hidden = Box("Hidden", {2, 1.2f, 0}, {1, 1, 1});
    Body(doomed);
    Body(hidden);
    Log(doomed);
    Log(hidden);
    ContactLog& floorLog = Log(floor);
    floorLog.onReport = [&](ContactLog&, const std::string& stage, GameObject& other) {
        // Exits reach this callback too, and without the check they would destroy or deactivate
        // the same object again.
        if (stage != "Enter") return;
        if (&other == &doomed) scene.Destroy(other);
        // Deactivating ends the contact inside this call, while a destroyed object goes at the end
        // of the frame. That is why Hidden's exit comes before Doomed's below.
        if (&other == &hidden) other.SetActive(false);
    };
    driver.StepSeconds(0.5);
    // The floor joined first, so it hears first; the other side is then gone and hears nothing.
    EXPECT_THAT(events, ElementsAre(::testing::StartsWith("Floor Enter Doomed@"), ::testing::StartsWith("Floor Enter Hidden@"),
                                    ::testing::StartsWith("Floor Exit Hidden@"), ::testing::StartsWith("Floor Exit Doomed@")));
    // The floor and Hidden: a deactivated object still belongs to the scene, a destroyed one does
    // not.
    EXPECT_EQ(scene.ObjectCount(), 2u);

    // The other way round: a landing box destroys the floor, and hears the floor's exit at the frame end.
    events.clear();
    // Otherwise the floor would go on running the first half's callback on its reports.
    floorLog.onReport = nullptr;
    GameObject& breaker = Box("Breaker", {0, 1.2f, 0}, {1, 1, 1});
    Body(breaker);
    ContactLog& breakerLog = Log(breaker);
    breakerLog.onReport = [&](ContactLog&, const std::string& stage, GameObject& other) {
        // The floor hears its enter first and is destroyed only afterwards, so its line is in the
        // list but an exit of its own is not.
        if (stage == "Enter") scene.Destroy(other);
    };
    driver.StepSeconds(1.0);
    EXPECT_THAT(events, ElementsAre(::testing::StartsWith("Floor Enter Breaker@"), ::testing::StartsWith("Breaker Enter Floor@"),
                                    ::testing::StartsWith("Breaker Exit Floor@")));
    EXPECT_LT(breaker.transform().position().y, 0.0f) << "and falls once the floor is gone";
}

TEST_F(PhysicsTest, RaycastTable) {
    // Along the x axis the ray meets the sphere around the origin, then Gate at 2.5, Wall at 4.5
    // and Far at 7.5. The expected distances follow from these near faces.
    GameObject& wall = Box("Wall", {5, 0, 0}, {1, 1, 1});
    wall.tag = "Wall";
    Box("Gate", {3, 0, 0}, {1, 1, 1}, true);
    GameObject& self = scene.CreateObject("Self");
    self.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& far = Box("Far", {8, 0, 0}, {1, 1, 1});
    far.layer = 3;
    GameObject& mover = Box("Mover", {0, 0, -6}, {1, 1, 1});
    Body(mover, true);
    // No frame is stepped in this test, so the casts have to work on what is in the scene after
    // booting.
    scene.Boot();
    mover.transform().SetPosition({0, 0, 6});  // rays see transforms as they are now

    using Engine::kAllLayers;
    using Engine::LayerBit;
    using Engine::TriggerQuery;
    struct Case {
        const char* what;
        // The direction need not have unit length: the first row passes {2, 0, 0} and still
        // expects 4.5 world units, not 2.25.
        Vector3 origin, direction;
        float maxDistance;
        Engine::LayerMask mask;
        TriggerQuery triggers;
        const char* hit;  // nullptr: a miss
        float distance;
    } cases[] = {
        {"first solid hit, passing the sphere it starts in and the trigger", {0, 0, 0}, {2, 0, 0}, 100, kAllLayers, TriggerQuery::Ignore, "Wall", 4.5f},
        {"beyond the maximum distance", {0, 0, 0}, {1, 0, 0}, 4.4f, kAllLayers, TriggerQuery::Ignore, nullptr, 0},
        {"just within it", {0, 0, 0}, {1, 0, 0}, 4.6f, kAllLayers, TriggerQuery::Ignore, "Wall", 4.5f},
        {"the mask leaves out layer 0", {0, 0, 0}, {1, 0, 0}, 100, LayerBit(3), TriggerQuery::Ignore, "Far", 7.5f},
        {"the mask leaves out everything", {0, 0, 0}, {1, 0, 0}, 100, 0, TriggerQuery::Ignore, nullptr, 0},
        {"triggers queried", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Collide, "Gate", 2.5f},
        {"from outside the sphere", {-3, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Ignore, "Self", 2.5f},
        {"starting inside the wall", {5, 0, 0}, {1, 0, 0}, 100, kAllLayers, TriggerQuery::Ignore, "Far", 2.5f},
        {"nothing that way", {0, 0, 0}, {-1, 0, 0}, 100, kAllLayers, TriggerQuery::Ignore, nullptr, 0},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, kAllLayers, TriggerQuery::Ignore, nullptr, 0},
        {"a kinematic body where its transform now is", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, TriggerQuery::Ignore, "Mover", 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::RaycastHit hit;
        const bool got = physics.Raycast({c.origin, c.direction}, hit, c.maxDistance, c.mask, c.triggers);
        // A miss has no hit data to check, so the row ends here.
        if (!c.hit) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Rebuilds the point from the distance; in the first row that is (4.5, 0, 0).
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 0.0f, 1e-3f);
        // Each ray meets its surface head on, so the normal must point straight back along it.
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.direction.Normalized()), -1.0f, 1e-3f);
    }
    Engine::RaycastHit hit;
    // With the optional arguments left out, the ray passes the trigger at 2.5 and reaches the
    // wall, so triggers are ignored by default.
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.gameObject().tag, "Wall");
    // A collider without a body gives null here, so callers must check before using it.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.rigidbody, mover.GetComponent<Rigidbody>());
}

// A tap: the camera turns the screen point into a ray and the ray finds the object drawn there.
TEST_F(PhysicsTest, ARayFromTheCameraThroughAScreenPointHitsWhatIsDrawnThere) {
    GameObject& left = Box("Left", {-2, 0, 0}, {1, 1, 1}, true);  // bubbles are triggers
    GameObject& right = Box("Right", {2, 1, 0}, {1, 1, 1});
    auto& camera = scene.CreateObject("Camera").AddComponent<Engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    scene.Boot();
    for (GameObject* target : {&left, &right}) {
        SCOPED_TRACE(target->name);
        // There and back: the object's centre is projected to the screen, and the ray built from
        // that point has to lead to the same object.
        const Vector3 screen = camera.WorldToScreenPoint(target->transform().position());
        Engine::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(camera.ScreenPointToRay(screen), hit, 100, Engine::kAllLayers,
                                    Engine::TriggerQuery::Collide));
        EXPECT_EQ(&hit.gameObject(), target);
    }
    // The counterpart to the loop: a point where nothing is drawn must give no hit.
    Engine::RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(camera.ScreenPointToRay({5, 5, 0}), hit, 100)) << "a corner of the screen";
}

TEST_F(PhysicsTest, VelocityKinematicSwitchAndGravityFlag) {
    GameObject& go = scene.CreateObject("Body");
    go.AddComponent<SphereCollider>();
    Rigidbody& rb = Body(go, true);
    // Gravity has not been switched off on this body, yet being kinematic keeps it in place.
    driver.StepSeconds(0.5);
    EXPECT_EQ(go.transform().position(), Vector3{}) << "kinematic: only its transform moves it";

    rb.isKinematic = false;
    // Switched off together with the kinematic flag, before any step, so that the y check below
    // sees no fall.
    rb.useGravity = false;
    rb.SetVelocity({3, 0, 0});
    driver.StepSeconds(1.0);
    EXPECT_NEAR(go.transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-5f);

    rb.useGravity = true;
    driver.StepSeconds(0.5);
    // Half a second of 9.81 gives about -4.9; the bound leaves room for the solver.
    EXPECT_LT(rb.velocity().y, -3.0f);
    EXPECT_EQ(physics.gravity(), (Vector3{0, -9.81f, 0}));
    // The world can be found from its scene alone, without a pointer being passed around.
    EXPECT_EQ(Engine::PhysicsWorld::Of(scene), &physics);
}

// More pairs touching at once than the world keeps ready-made room for: every one is still reported, and
// every box comes to rest on the floor.
TEST_F(PhysicsTest, MorePairsTouchingAtOnceThanThePoolsHoldAreAllReported) {
    // Only the floor has a log, so each landing adds one enter line.
    Log(Box("Floor", {0, 0, 0}, {100, 1, 100}));
    constexpr int kSide = 20;  // 400 boxes, each apart from the others
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kSide * kSide; ++i) {
        // Columns and rows are 2 units apart, from -19 to 19, which leaves a gap of 1 between
        // boxes and keeps them all on the floor. Box 21, for example, is in column 1 of row 1, at
        // x -17 and z -17.
        GameObject& box = Box("Box" + std::to_string(i), {2.0f * static_cast<float>(i % kSide) - 19, 1.2f, 2.0f * static_cast<float>(i / kSide) - 19}, {1, 1, 1});
        Body(box);
        boxes.push_back(&box);
    }
    driver.StepSeconds(1.0);
    int floorEnters = 0;
    // The comparison adds 1 for each line written by the floor and 0 for others.
    for (const auto& e : Only("Enter")) floorEnters += e.rfind("Floor ", 0) == 0;
    EXPECT_EQ(floorEnters, kSide * kSide);
    for (GameObject* box : boxes) EXPECT_NEAR(box->transform().position().y, 1.0f, 0.05f) << box->name;
}

// The same scene built and run twice gives the same poses, bit for bit.
TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveIdenticalPoses) {
    // Driver, scene and world are local to the lambda, so the second run starts from new objects
    // and takes over no state from the first.
    const auto run = [] {
        TestSupport::FrameDriver driver;
        Engine::Scene& scene = *driver.scene;
        Engine::PhysicsWorld physics(scene);
        scene.CreateObject("Floor").AddComponent<BoxCollider>().size = {20, 1, 20};
        std::vector<GameObject*> pile;
        for (int i = 0; i < 8; ++i) {
            GameObject& go = scene.CreateObject("Crate");
            // Slightly shifted and tilted bodies, with spheres and boxes in turn, tumble over each
            // other instead of stacking neatly, so a difference in solving order would show in the
            // poses.
            go.transform().SetPosition({0.3f * static_cast<float>(i % 3), 1.5f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
            go.transform().SetEulerAngles({10.0f * static_cast<float>(i), 5.0f, 0});
            if (i % 2) go.AddComponent<BoxCollider>();
            else go.AddComponent<SphereCollider>();
            go.AddComponent<Rigidbody>();
            pile.push_back(&go);
        }
        driver.Step(180);
        std::vector<float> poses;
        for (GameObject* go : pile) {
            const Vector3 p = go->transform().position();
            const Engine::Quaternion r = go->transform().rotation();
            // Seven numbers for each crate, 56 in all, in the order of creation, so both runs line
            // up.
            poses.insert(poses.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
        }
        return poses;
    };
    const std::vector<float> first = run();
    // Comparing the vectors uses exact float equality, with no tolerance.
    EXPECT_EQ(first, run());
}

// A contact raised by hand reaches the components of both objects without any physics world.
TEST(PhysicsInjectionTest, RaiseContactReachesBothObjectsWithoutAWorld) {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    auto& ca = a.AddComponent<SphereCollider>();
    auto& cb = b.AddComponent<BoxCollider>();
    std::vector<std::string> out;
    a.AddComponent<ContactLog>().out = &out;
    b.AddComponent<ContactLog>().out = &out;
    // No world is created in this test, and no step is run.
    scene.Boot();

    const Engine::ContactPoint point{{0, 1, 0}, {0, 1, 0}, -0.01f};
    Engine::RaiseContact(Engine::ContactStage::Enter, ca, cb, {&point, 1});
    // One trigger in the pair is enough: the next report reaches both sides as a trigger exit,
    // although the other collider is still solid.
    cb.isTrigger = true;
    Engine::RaiseContact(Engine::ContactStage::Exit, ca, cb);
    // The step count stays at 0 because no fixed step has run.
    EXPECT_THAT(out, ElementsAre("A Enter B@0", "B Enter A@0", "A TriggerExit B@0", "B TriggerExit A@0"));
    EXPECT_EQ(a.GetComponent<ContactLog>()->collisions[0].contacts[0].normal, (Vector3{0, 1, 0}));
    // Each side gets the normal as seen from itself, so B's is the reverse of the one passed in
    // for A.
    EXPECT_EQ(b.GetComponent<ContactLog>()->collisions[0].contacts[0].normal, (Vector3{0, -1, 0}));
}

}  // namespace
