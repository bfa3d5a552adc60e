// The authored walk: a steady pace along the points, events on their marks, the speed as the brake.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/PathAnimation.h"
#include "Engine/GameObject.h"
#include "FrameDriver.h"

namespace {

using Engine::Vector3;
using ::testing::ElementsAre;

// An L-shaped path: 4 units forward, then 3 units right; marks at 2 and at the corner, and the end.
class PathAnimationTest : public ::testing::Test {
protected:
    // The handler is connected before the scene boots, so no event can be missed. The speed is
    // left alone here: each test starts the walk itself.
    void SetUp() override {
        auto& go = driver.scene->CreateObject("walker");
        walk = &go.AddComponent<Engine::PathAnimation>();
        walk->points = {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}};
        walk->unitsPerSecond = 1;
        // Each event is a distance along the path and a name. The corner lies at 4 and the end at
        // 4 + 3 = 7.
        walk->events = {{7, "End"}, {2, "Mark"}, {4, "Corner"}};  // any order
        subscription = walk->Events().Connect([this](const std::string& f) {
            fired.push_back(f);
            // The position is taken inside the handler, so it shows where the object stands at the
            // moment of the event and not at the end of the frame.
            at.push_back(walk->transform().position());
            if (stopAtEvents) walk->SetSpeed(0);
        });
        driver.scene->Boot();
    }

    TestSupport::FrameDriver driver;
    Engine::PathAnimation* walk = nullptr;
    Engine::Subscription subscription;
    std::vector<std::string> fired;
    // Runs parallel to "fired": entry i is the walker's position when event i was raised.
    std::vector<Vector3> at;
    bool stopAtEvents = false;
};

TEST_F(PathAnimationTest, PointsAlongThePathAreMeasuredByDistance) {
    EXPECT_FLOAT_EQ(walk->Length(), 7);
    EXPECT_EQ(walk->PointAt(2), Vector3(0, 0, 2));
    // The first segment uses up 4 of the 5.5 units, leaving 1.5 along the second, hence x = 1.5 at
    // z = 4. Distances below 0 or beyond 7 are held to the path's ends.
    EXPECT_EQ(walk->PointAt(5.5f), Vector3(1.5f, 0, 4));
    EXPECT_EQ(walk->PointAt(-1), Vector3(0, 0, 0));
    EXPECT_EQ(walk->PointAt(99), Vector3(3, 0, 4));
}

TEST_F(PathAnimationTest, AtSpeedZeroNothingMoves) {
    driver.Step(60);
    EXPECT_EQ(walk->Distance(), 0);
    EXPECT_EQ(walk->transform().position(), Vector3(0, 0, 0));
}

TEST_F(PathAnimationTest, EventsFireInDistanceOrderWithTheObjectOnTheirMark) {
    walk->SetSpeed(1);
    // The path takes 7 seconds at this pace. The positions are compared exactly, so a frame that
    // runs past a mark must put the object on it before raising the event.
    driver.StepSeconds(8);
    EXPECT_THAT(fired, ElementsAre("Mark", "Corner", "End"));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], Vector3(0, 0, 2));
    EXPECT_EQ(at[1], Vector3(0, 0, 4));
    EXPECT_EQ(at[2], Vector3(3, 0, 4));
    EXPECT_TRUE(walk->Finished());
}

TEST_F(PathAnimationTest, AHandlerThatStopsTheWalkKeepsItOnTheMarkUntilItResumes) {
    stopAtEvents = true;
    walk->SetSpeed(1);
    // The walk would get to 5 in this time, but the handler sets the speed to 0 at 2. The rest of
    // that frame's movement must be dropped too, or the position would lie past the mark.
    driver.StepSeconds(5);
    EXPECT_THAT(fired, ElementsAre("Mark"));
    EXPECT_EQ(walk->transform().position(), Vector3(0, 0, 2));
    // Going on from the mark must not raise "Mark" again, since its handler would stop the walk
    // once more. One second later the distance is about 3.
    walk->SetSpeed(1);
    driver.StepSeconds(1);
    EXPECT_GT(walk->Distance(), 2.9f);
    EXPECT_LT(walk->Distance(), 3.1f);
}

TEST_F(PathAnimationTest, TheWalkerFacesAlongTheSegmentItWalks) {
    walk->SetSpeed(1);
    driver.StepSeconds(1);
    EXPECT_NEAR(walk->transform().forward().z, 1, 1e-4f);
    // In all 5.5 seconds have passed, 1.5 units into the second segment, so the walker has turned
    // from +z to +x.
    driver.StepSeconds(4.5);
    EXPECT_NEAR(walk->transform().forward().x, 1, 1e-4f);
}

TEST_F(PathAnimationTest, RestartRearmsEveryEvent) {
    walk->SetSpeed(1);
    driver.StepSeconds(8);
    // The object is back at the first point at once, without a step. The speed is not set again,
    // so it has to outlast the restart for the second round to bring the count to 3 + 3.
    walk->Restart();
    EXPECT_EQ(walk->transform().position(), Vector3(0, 0, 0));
    driver.StepSeconds(8);
    EXPECT_EQ(fired.size(), 6u);
}

}  // namespace
