// Ground navigation: straight-line steering over a flat walkable area.

#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "FrameDriver.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Adds agents and walkable areas to a scene; each test boots the scene after placing them and then
// steps it. Tests without an area let the agent walk freely.
class NavigationAgentTest : public ::testing::Test {
protected:
    // Speed is fixed at 2 units a second, so the distances below follow from the time stepped.
    Engine::NavigationAgent& AddAgent(Vector3 at) {
        auto& go = driver.scene->CreateObject("agent");
        go.transform().SetPosition(at);
        auto& agent = go.AddComponent<Engine::NavigationAgent>();
        agent.speed = 2;
        return agent;
    }
    // A rectangle is given by two opposite corners in x and z; the area's height is a separate
    // field.
    Engine::NavigationArea& AddArea(std::vector<Engine::NavigationArea::Rect> rects) {
        auto& area = driver.scene->CreateObject("ground").AddComponent<Engine::NavigationArea>();
        area.rects = std::move(rects);
        return area;
    }

    TestSupport::FrameDriver driver;
};

TEST_F(NavigationAgentTest, WalksStraightAtItsSpeedAndStopsShortOfTheDestination) {
    auto& agent = AddAgent({0, 0, 0});
    agent.stoppingDistance = 1;
    driver.scene->Boot();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    agent.SetDestination({0, 0, 6});
    EXPECT_FALSE(agent.pathPending());
    // One second at speed 2 covers 2 of the 6 units. The walker stops 1 short, at z = 5, which
    // takes 2.5 seconds, so the 4 seconds in total leave time to spare.
    driver.StepSeconds(1);
    EXPECT_NEAR(agent.transform().position().z, 2, 0.05f);
    EXPECT_NEAR(agent.velocity().z, 2, 1e-3f);
    EXPECT_NEAR(agent.transform().forward().z, 1, 1e-4f);
    driver.StepSeconds(3);
    EXPECT_NEAR(agent.transform().position().z, 5, 1e-4f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 1e-4f);
    EXPECT_EQ(agent.velocity(), Vector3());
    // Arriving does not drop the path. A caller has to compare the remaining distance with the
    // stopping distance, or call ResetPath.
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavigationAgentTest, StandsStillWhileScaledTimeIsStoppedAndAfterResetPath) {
    auto& agent = AddAgent({0, 0, 0});
    driver.scene->Boot();
    agent.SetDestination({10, 0, 0});
    // With the time scale at 0 frames still run but no scaled time passes, so 30 of them must not
    // move the agent at all.
    driver.scene->time().SetTimeScale(0);
    driver.Step(30);
    EXPECT_EQ(agent.transform().position(), Vector3());
    driver.scene->time().SetTimeScale(1);
    // One frame of walking first, so that ResetPath stops an agent under way. At speed 2, x below
    // 0.1 means it walked for less than 0.05 seconds.
    driver.Step(1);
    agent.ResetPath();
    driver.Step(30);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vector3());
    EXPECT_LT(agent.transform().position().x, 0.1f);
}

TEST_F(NavigationAgentTest, ADestinationOffTheAreaIsTheNearestWalkablePoint) {
    AddArea({{{-5, -5}, {5, 5}}});
    auto& agent = AddAgent({0, 0, 0});
    driver.scene->Boot();
    agent.SetDestination({20, 0, 1});
    // The destination is moved onto the area when it is set, before any step: x goes from 20 to
    // the edge at 5, and z = 1 is inside and stays.
    EXPECT_EQ(agent.destination(), Vector3(5, 0, 1));
    driver.StepSeconds(5);
    EXPECT_NEAR(agent.transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(agent.transform().position().z, 1, 1e-3f);
}

TEST_F(NavigationAgentTest, AStepThatWouldLeaveTheAreaSlidesAlongItsEdge) {
    // Two rooms joined along x = 0..4 at z = 0..2, the second reaching up to z = 10 only for x in 3..4.
    AddArea({{{0, 0}, {4, 2}}, {{3, 0}, {4, 10}}});
    auto& agent = AddAgent({1, 0, 1});
    driver.scene->Boot();
    // The nearest point of the first room is (1, 2), 7 away; that of the second is (3, 9), 2 away,
    // so the second wins.
    agent.SetDestination({1, 0, 9});  // off the area: lands on (3, 9), the nearest walkable point
    // The straight line from (1, 1) to (3, 9) leaves the first room at z = 2, near x = 1.25. The
    // agent has to slide along that edge to x = 3 before it can go up. Twelve seconds allow 24
    // units, far more than the way needs.
    driver.StepSeconds(12);
    const Vector3 p = agent.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.z, 9, 1e-3f);
    auto* area = Engine::NavigationArea::Of(*driver.scene);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->Contains({p.x, p.z}));
}

TEST_F(NavigationAgentTest, TheAgentKeepsToTheAreasHeight) {
    // The agent starts at y = 2 and the destination has y = 0; after one step it stands at the
    // area's 0.5, so neither of those heights counts.
    AddArea({{{-5, -5}, {5, 5}}}).height = 0.5f;
    auto& agent = AddAgent({0, 2, 0});
    driver.scene->Boot();
    agent.SetDestination({3, 0, 0});
    driver.Step();
    EXPECT_FLOAT_EQ(agent.transform().position().y, 0.5f);
}

}  // namespace
