// 2D physics: bodies and their transforms, contact reports (collision and trigger, enter and exit), the layer
// matrix, and callbacks that switch off or destroy what they touch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::CircleCollider2D;
using Engine::GameObject;
using Engine::Rigidbody2D;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the contact reports its object hears as "<kind> <other object>".
struct ContactLog2D final : Engine::Component, Engine::IContactListener2D {
    std::vector<std::string>* out = nullptr;
    std::function<void(GameObject& other)> onEnter;

    void Add(const std::string& what, GameObject& other) { out->push_back(gameObject().name + ": " + what + " " + other.name); }
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        Add("CollisionEnter", c.gameObject());
        if (onEnter) onEnter(c.gameObject());
    }
    void OnCollisionExit2D(const Engine::Collision2D& c) override { Add("CollisionExit", c.gameObject()); }
    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        Add("TriggerEnter", other.gameObject());
        if (onEnter) onEnter(other.gameObject());
    }
    void OnTriggerExit2D(Engine::Collider2D& other) override { Add("TriggerExit", other.gameObject()); }
};

class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() {
        world = std::make_unique<Engine::PhysicsWorld2D>(*driver.scene);
        world->SetGravity({0, 0});
    }
    ~Physics2DTest() override { world.reset(); }

    // A circle at `position`; with a dynamic body unless `body` is false.
    GameObject& Circle(std::string name, Vector2 position, float radius = 0.5f, bool body = true) {
        auto& go = driver.scene->CreateObject(std::move(name));
        go.transform().SetPosition({position.x, position.y, 0});
        if (body) go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>().radius = radius;
        go.AddComponent<ContactLog2D>().out = &log;
        return go;
    }
    static Rigidbody2D& Body(GameObject& go) { return *go.GetComponent<Rigidbody2D>(); }

    TestSupport::FrameDriver driver;
    std::unique_ptr<Engine::PhysicsWorld2D> world;
    std::vector<std::string> log;
};

TEST_F(Physics2DTest, BodiesMoveTheirTransformsByVelocityGravityAndSpin) {
    auto& drifter = Circle("drifter", {0, 0});
    auto& faller = Circle("faller", {10, 0});
    Body(faller).gravityScale = 1;
    world->SetGravity({0, -10});
    Body(drifter).gravityScale = 0;
    Body(drifter).SetVelocity({2, 1});
    Body(drifter).SetAngularVelocity(90);
    driver.StepSeconds(1.0);

    const Vector3 p = drifter.transform().position();
    EXPECT_NEAR(p.x, 2, 0.05);
    EXPECT_NEAR(p.y, 1, 0.05);
    // A quarter turn counter-clockwise: up now points to the left.
    const Vector3 up = drifter.transform().up();
    EXPECT_NEAR(up.x, -1, 0.02);
    EXPECT_NEAR(up.y, 0, 0.02);
    EXPECT_NEAR(Body(drifter).velocity().x, 2, 1e-4);
    EXPECT_NEAR(Body(drifter).angularVelocity(), 90, 1e-3);
    EXPECT_LT(faller.transform().position().y, -4);  // about 5 after a second of 10 m/s^2
}

TEST_F(Physics2DTest, SettingTheTransformBetweenStepsTeleportsTheBody) {
    auto& go = Circle("rock", {0, 0});
    Body(go).gravityScale = 0;
    Body(go).SetVelocity({1, 0});
    driver.Step(10);
    go.transform().SetPosition({-5, 3, 7});
    driver.Step(1);
    const Vector3 p = go.transform().position();
    EXPECT_NEAR(p.x, -5 + 1.0 / 50, 0.01);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_EQ(p.z, 7);  // the depth is the transform's own
}

TEST_F(Physics2DTest, ADynamicBodyHittingAStaticColliderIsReportedToBothSidesOnceUntilTheyPart) {
    auto& rock = Circle("rock", {-3, 0});
    Circle("ship", {0, 0}, 0.5f, false);
    Body(rock).gravityScale = 0;
    Body(rock).SetVelocity({4, 0});
    driver.StepSeconds(1.0);
    EXPECT_THAT(log, ElementsAre("rock: CollisionEnter ship", "ship: CollisionEnter rock"));
    // Sent away again, the pair ends with an exit on both sides.
    log.clear();
    rock.transform().SetPosition({-5, 0, 0});
    Body(rock).SetVelocity({0, 0});
    driver.Step(2);
    EXPECT_THAT(log, ElementsAre("rock: CollisionExit ship", "ship: CollisionExit rock"));
}

TEST_F(Physics2DTest, ATriggerReportsOverlapsAndPushesNothing) {
    auto& rock = Circle("rock", {-2, 0});
    auto& zone = Circle("zone", {0, 0}, 0.5f, false);
    zone.GetComponent<CircleCollider2D>()->isTrigger = true;
    Body(rock).gravityScale = 0;
    Body(rock).SetVelocity({4, 0});
    driver.StepSeconds(1.0);
    EXPECT_THAT(log, ElementsAre("rock: TriggerEnter zone", "zone: TriggerEnter rock", "rock: TriggerExit zone",
                                 "zone: TriggerExit rock"));
    EXPECT_GT(rock.transform().position().x, 1.5f);  // went straight through
}

TEST_F(Physics2DTest, LayersKeptApartByTheMatrixNeitherCollideNorReport) {
    auto& a = Circle("a", {-2, 0});
    auto& b = Circle("b", {2, 0});
    a.layer = b.layer = 8;
    world->SetLayerCollision(8, 8, false);
    EXPECT_FALSE(world->LayersCollide(8, 8));
    EXPECT_TRUE(world->LayersCollide(8, 9));
    Body(a).gravityScale = Body(b).gravityScale = 0;
    Body(a).SetVelocity({2, 0});
    Body(b).SetVelocity({-2, 0});
    driver.StepSeconds(2.0);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_GT(a.transform().position().x, 1);
}

TEST_F(Physics2DTest, AKinematicBodyPushesWithoutBeingPushed) {
    auto& wall = driver.scene->CreateObject("wall");
    wall.AddComponent<Rigidbody2D>().bodyType = Engine::BodyType2D::Kinematic;
    wall.AddComponent<Engine::BoxCollider2D>().size = {2, 2};
    auto& rock = Circle("rock", {-3, 0});
    Body(rock).gravityScale = 0;
    Body(rock).SetVelocity({5, 0});
    driver.StepSeconds(1.0);
    EXPECT_NEAR(wall.transform().position().x, 0, 1e-5);
    EXPECT_LT(rock.transform().position().x, -1.4f);
}

TEST_F(Physics2DTest, ACallbackMayDestroyOrSwitchOffWhatItTouches) {
    // Two rocks reach the ship in the same step; the ship's first report destroys one and switches the other's
    // collider off, so neither is told of the contact afterwards and nothing is left dangling.
    auto& ship = Circle("ship", {0, 0}, 0.5f, false);
    auto& left = Circle("left", {-1.05f, 0});
    auto& right = Circle("right", {1.05f, 0});
    Body(left).gravityScale = Body(right).gravityScale = 0;
    Body(left).SetVelocity({3, 0});
    Body(right).SetVelocity({-3, 0});
    ship.GetComponent<ContactLog2D>()->onEnter = [&](GameObject&) {
        driver.scene->Destroy(left);
        right.GetComponent<CircleCollider2D>()->SetEnabled(false);
    };
    driver.Step(3);
    // Each rock side may have heard its enter before the ship did; after the ship's report, nobody hears more.
    const auto shipLine = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("ship:", 0) == 0; });
    ASSERT_NE(shipLine, log.end());
    EXPECT_EQ(shipLine + 1, log.end()) << log.back();
    // The switched-off collider is out of the world: sent on again, the rock flies through the ship.
    Body(right).SetVelocity({-3, 0});
    driver.Step(60);
    EXPECT_LT(right.transform().position().x, -1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("ship:", 0) == 0; }), 1);
}

TEST_F(Physics2DTest, AWorldCreatedAfterTheCollidersPicksThemUp) {
    world.reset();
    driver.Step();
    auto& rock = Circle("rock", {-2, 0});
    Circle("ship", {0, 0}, 0.5f, false);
    driver.Step();
    world = std::make_unique<Engine::PhysicsWorld2D>(*driver.scene);
    world->SetGravity({0, 0});
    Body(rock).SetVelocity({4, 0});
    driver.StepSeconds(1.0);
    EXPECT_THAT(log, ElementsAre("rock: CollisionEnter ship", "ship: CollisionEnter rock"));
}

}  // namespace
