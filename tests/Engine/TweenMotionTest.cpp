// What the tweens do to a transform or a value along the way and at the end: the end values of every kind,
// turns and their read-back angles, jump arcs, punches, shakes and the easing curves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "FrameDriver.h"

namespace {

using Engine::Easing;
using Engine::Transform;
using Engine::Tween;
using Engine::TweenOptions;
using Engine::TweenRunner;
using Engine::TurnPath;
using Engine::Vector3;

// Linear easing makes progress equal to elapsed time, so values halfway can be worked out by hand.
const TweenOptions kLinear{.easing = Easing::Linear};

// The shorter way between two angles in degrees.
float AngleGap(float a, float b) {
    // For 359 and 1 the difference is 358, and the shorter way round is 2.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// --- End values of every kind ----------------------------------------------------------------------------

struct EndCase {
    // One row per kind of tween. The start function receives both a transform and a float, and the
    // read function turns whichever one the tween drives into a Vector3, so a single test body
    // serves them all.
    std::string name;
    std::function<Tween(TweenRunner&, Transform&, float&)> start;
    std::function<Vector3(const Transform&, float value)> read;
    Vector3 end;
    // Turns need a tolerance because their angles are read back from a rotation; the other kinds
    // must hit the end bit for bit.
    float tolerance;  // 0: exact
};

// Found by GoogleTest through the namespace of EndCase; it prints the name in place of the raw
// bytes of the parameter.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TweenEndTest : public ::testing::TestWithParam<EndCase> {};

// The readers ignore the float so that they fit the same signature as the row that animates a
// plain value.
Vector3 World(const Transform& t, float) { return t.position(); }
Vector3 Local(const Transform& t, float) { return t.localPosition(); }
Vector3 Scale(const Transform& t, float) { return t.localScale(); }
Vector3 Angles(const Transform& t, float) { return t.eulerAngles(); }

// Runs one second as 1, 29, 29 and 1 frames of 1/60 s. The tween must still be active after frame
// 59 and complete on frame 60, although the rounded steps may add up to slightly less or more than
// a second.
TEST_P(TweenEndTest, IsOnItsWayBeforeTheDurationAndExactlyAtTheEndAfterIt) {
    const EndCase& c = GetParam();
    TestSupport::FrameDriver driver;  // steps of 1/60 s, which do not sum to exact seconds
    Transform& parent = driver.scene->CreateObject("Parent").transform();
    // The parent's offset separates world from local results: the box starts at local (1,2,3),
    // which is world (11,2,3).
    parent.SetPosition({10, 0, 0});
    Transform& box = driver.scene->CreateObject("Box", &parent).transform();
    box.SetLocalPosition({1, 2, 3});
    box.SetLocalEulerAngles({0, 0, 30});
    float value = 0;
    Tween t = c.start(driver.scene->tweens(), box, value);
    driver.Step(1);
    // Punches and shakes end where they began, so the end value alone could not tell them from a
    // tween that never ran. Frame 30 has to differ from frame 1.
    const Vector3 first = c.read(box, value);
    driver.Step(29);
    EXPECT_NE(c.read(box, value), first) << "not moving";
    driver.Step(29);
    EXPECT_TRUE(t.IsActive());
    driver.Step(1);
    EXPECT_TRUE(t.IsComplete());
    const Vector3 got = c.read(box, value);
    if (c.tolerance == 0) {
        // Exact on purpose: the last frame has to land on the end value, not on an interpolation
        // close to it.
        EXPECT_EQ(got, c.end);
    } else {
        EXPECT_NEAR(got.x, c.end.x, c.tolerance);
        EXPECT_NEAR(got.y, c.end.y, c.tolerance);
        EXPECT_NEAR(got.z, c.end.z, c.tolerance);
    }
}

// Rows that move one axis or return to the start expect world (11,2,3) in the parts they leave
// alone, so MoveAxis ends at (11,7,3). Angles read back within one turn: 360 becomes 0 and -90
// becomes 270. The box starts at 30 degrees on z, which is where PunchRotation and ShakeRotation
// must return.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TweenEndTest,
    ::testing::Values(
        EndCase{"Move", [](TweenRunner& r, Transform& t, float&) { return r.MoveTo(t, {4, -5, 6}, 1, kLinear); },
                World, {4, -5, 6}, 0},
        EndCase{"MoveLocal",
                [](TweenRunner& r, Transform& t, float&) {
                    // In local space the target is compared with localPosition; in world space the
                    // same point is (14,-5,6).
                    return r.MoveTo(t, {4, -5, 6}, 1, {.easing = Easing::Linear, .space = Engine::Space::Local});
                },
                Local, {4, -5, 6}, 0},
        EndCase{"MoveAxis",
                [](TweenRunner& r, Transform& t, float&) { return r.MoveAxisTo(t, Engine::Axis::Y, 7, 1, kLinear); },
                World, {11, 7, 3}, 0},
        EndCase{"Jump", [](TweenRunner& r, Transform& t, float&) { return r.JumpTo(t, {4, 0, 6}, 2, 3, 1, kLinear); },
                World, {4, 0, 6}, 0},
        EndCase{"Scale", [](TweenRunner& r, Transform& t, float&) { return r.ScaleTo(t, {2, 3, 4}, 1, kLinear); },
                Scale, {2, 3, 4}, 0},
        EndCase{"TurnBeyond360",
                [](TweenRunner& r, Transform& t, float&) { return r.RotateTo(t, {0, 0, 360}, 1, TurnPath::AsWritten, kLinear); },
                Angles, {0, 0, 0}, 1e-3f},
        EndCase{"TurnShortest",
                [](TweenRunner& r, Transform& t, float&) { return r.RotateTo(t, {0, 0, -90}, 1, TurnPath::Shortest, kLinear); },
                Angles, {0, 0, 270}, 1e-3f},
        EndCase{"Value",
                [](TweenRunner& r, Transform& t, float& v) {
                    // The setter keeps a reference to the test's local float, which therefore has
                    // to live for as long as the tween is stepped.
                    return r.Value(t, -2, 5, 1, [&v](float x) { v = x; }, kLinear);
                },
                [](const Transform&, float v) { return Vector3{v, 0, 0}; }, {5, 0, 0}, 0},
        EndCase{"PunchPosition",
                [](TweenRunner& r, Transform& t, float&) { return r.PunchPosition(t, {0, 1, 0}, 1, {}, kLinear); },
                World, {11, 2, 3}, 0},
        EndCase{"PunchScale",
                [](TweenRunner& r, Transform& t, float&) { return r.PunchScale(t, {1, 1, 1}, 1, {}, kLinear); },
                Scale, {1, 1, 1}, 0},
        EndCase{"PunchRotation",
                [](TweenRunner& r, Transform& t, float&) { return r.PunchRotation(t, {0, 0, 45}, 1, {}, kLinear); },
                Angles, {0, 0, 30}, 1e-3f},
        EndCase{"ShakeScale",
                [](TweenRunner& r, Transform& t, float&) { return r.ShakeScale(t, 1, 1.0f, {}, kLinear); },
                Scale, {1, 1, 1}, 0},
        EndCase{"ShakeRotation",
                [](TweenRunner& r, Transform& t, float&) { return r.ShakeRotation(t, 1, 20.0f, {}, kLinear); },
                Angles, {0, 0, 30}, 1e-3f}),
    [](const auto& info) { return info.param.name; });

// --- Turns -------------------------------------------------------------------------------------------------

struct TurnCase {
    float fromZ;
    float toZ;
    TurnPath path;
    // Both read-back angles are compared by the shorter way round, so 359.999 and 0 count as
    // equal.
    float halfwayZ;  // read back
    float endZ;      // read back
};

class TweenTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TweenTurnTest, ZIsReadBackInZeroTo360AllTheWay) {
    const TurnCase& c = GetParam();
    TestSupport::FrameDriver driver;
    Transform& cursor = driver.scene->CreateObject("Cursor").transform();
    cursor.SetEulerAngles({0, 0, c.fromZ});
    driver.scene->tweens().RotateTo(cursor, {0, 0, c.toZ}, 1.0f, c.path, kLinear);
    // Eight frames of 0.125 s make exactly one second, and frame 4 is exactly halfway. The range
    // is checked on every frame, since a turn that passes zero could read back as negative or as
    // 360.
    for (int frame = 1; frame <= 8; ++frame) {
        driver.Step(1, 0.125f);
        const float z = cursor.eulerAngles().z;
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        if (frame == 4) {
            EXPECT_LT(AngleGap(z, c.halfwayZ), 1e-2f) << "halfway at " << z;
        }
    }
    EXPECT_LT(AngleGap(cursor.eulerAngles().z, c.endZ), 1e-3f);
}

// From 350 to 10, AsWritten goes back through 340 degrees and is at 180 halfway, while Shortest
// goes on by 20 and is at 360, read as 0. From 90 to 380 the shortest turn is -70, which passes 55
// and ends at 20.
INSTANTIATE_TEST_SUITE_P(Turns, TweenTurnTest,
                         ::testing::Values(TurnCase{0, 360, TurnPath::AsWritten, 180, 0},
                                           TurnCase{0, -90, TurnPath::AsWritten, 315, 270},
                                           TurnCase{350, 10, TurnPath::AsWritten, 180, 10},
                                           TurnCase{350, 10, TurnPath::Shortest, 0, 10},
                                           TurnCase{90, 20 + 360, TurnPath::Shortest, 55, 20}));

TEST(TweenTurn, AsWrittenTurnsEveryAxisByTheAnglesGiven) {
    TestSupport::FrameDriver driver;
    Transform& item = driver.scene->CreateObject("Item").transform();
    driver.scene->tweens().RotateTo(item, {-90, -160, 45}, 1.0f, TurnPath::AsWritten, kLinear);
    driver.Step(8, 0.125f);
    // Rotations are compared, not angles: at a pitch of -90 yaw and roll turn about the same axis,
    // so several angle triples describe one orientation.
    const Engine::Quaternion want = Engine::Quaternion::Euler(-90, -160, 45);
    EXPECT_LT(Engine::Quaternion::Angle(item.rotation(), want), 1e-2f);
}

// --- Jumps, one-axis moves, punches ------------------------------------------------------------------------

TEST(TweenPath, AJumpHopsItsPowerAboveTheStraightLine) {
    TestSupport::FrameDriver driver;
    Transform& hero = driver.scene->CreateObject("Hero").transform();
    driver.scene->tweens().JumpTo(hero, {4, 0, 0}, 2, 2, 1.0f, kLinear);
    // Samples fall at 0.25, 0.5, 0.75 and 1 s. With two hops in one second these are the first
    // top, the landing, the second top and the end.
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        driver.Step(2, 0.125f);
        ys.push_back(hero.position().y);
    }
    EXPECT_NEAR(ys[0], 2, 1e-5f);  // top of the first hop
    EXPECT_NEAR(ys[1], 0, 1e-5f);  // landing between the hops
    EXPECT_NEAR(ys[2], 2, 1e-5f);
    EXPECT_EQ(hero.position(), (Vector3{4, 0, 0}));
}

// Both tweens drive the same transform at once. Y finishes at half time, and the X tween, which
// runs on for another half second, must not write an old y back over the 8.
TEST(TweenPath, OneAxisMovesLeaveTheOtherAxesToOthers) {
    TestSupport::FrameDriver driver;
    Transform& content = driver.scene->CreateObject("Content").transform();
    driver.scene->tweens().MoveAxisTo(content, Engine::Axis::X, 4, 1.0f);
    driver.scene->tweens().MoveAxisTo(content, Engine::Axis::Y, 8, 0.5f);
    driver.Step(8, 0.125f);
    EXPECT_EQ(content.position(), (Vector3{4, 8, 0}));
}

TEST(TweenPath, APunchGoesTowardsThePunchFirstAndSwingsBackByItsElasticity) {
    TestSupport::FrameDriver driver;
    Transform& springy = driver.scene->CreateObject("Springy").transform();
    Transform& stiff = driver.scene->CreateObject("Stiff").transform();
    // Two objects get the same punch and differ only in elasticity, so any difference in their
    // lowest scale comes from that setting.
    driver.scene->tweens().PunchScale(springy, {1, 0, 0}, 1.0f, {.vibrato = 10, .elasticity = 1}, kLinear);
    driver.scene->tweens().PunchScale(stiff, {1, 0, 0}, 1.0f, {.vibrato = 10, .elasticity = 0}, kLinear);
    // The first step is taken alone to check the direction: the scale has to grow before it swings
    // back.
    driver.Step(1, 0.05f);
    EXPECT_GT(springy.localScale().x, 1.0f);
    // All three start at the rest scale of 1, so a curve that never leaves one side keeps its
    // start value there.
    float springyLow = 1, stiffLow = 1, high = 1;
    for (int i = 0; i < 19; ++i) {
        driver.Step(1, 0.05f);
        springyLow = std::min(springyLow, springy.localScale().x);
        stiffLow = std::min(stiffLow, stiff.localScale().x);
        high = std::max(high, springy.localScale().x);
        EXPECT_EQ(springy.localScale().y, 1.0f);
    }
    // With full elasticity the scale drops more than half the punch below rest. With none it must
    // never go below rest at all.
    EXPECT_LT(springyLow, 0.5f);
    EXPECT_GE(stiffLow, 1.0f);
    EXPECT_GT(high, 1.5f);
    EXPECT_EQ(springy.localScale(), Vector3::One());
}

// --- Shakes ------------------------------------------------------------------------------------------------

std::vector<Vector3> ShakeTrace(std::uint64_t seed, Vector3 strength, bool fadeOut) {
    TestSupport::FrameDriver driver(seed);
    Transform& block = driver.scene->CreateObject("Block").transform();
    // A rest scale other than 1 shows that the shake is added to the scale the object already has.
    block.SetLocalScale({2, 2, 2});
    driver.scene->tweens().ShakeScale(block, 1.0f, strength, {.vibrato = 10, .randomness = 90, .fadeOut = fadeOut},
                                      kLinear);
    std::vector<Vector3> trace;
    for (int i = 0; i < 60; ++i) {
        driver.Step();
        trace.push_back(block.localScale());
    }
    return trace;
}

TEST(TweenShake, TheSameSeedShakesTheSameWayAndAnotherSeedDifferently) {
    // Compares all 60 samples exactly; one extra random draw in either run would break the
    // equality.
    EXPECT_EQ(ShakeTrace(7, {1, 1, 1}, true), ShakeTrace(7, {1, 1, 1}, true));
    EXPECT_NE(ShakeTrace(7, {1, 1, 1}, true), ShakeTrace(8, {1, 1, 1}, true));
}

TEST(TweenShake, StaysWithinItsStrengthPerAxisFadesOutAndEndsWhereItBegan) {
    // Each axis gets a different strength: zero must hold x perfectly still, and z may move half
    // as far as y.
    const std::vector<Vector3> trace = ShakeTrace(3, {0, 1, 0.5f}, true);
    float widest = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const Vector3 offset = trace[i] - Vector3{2, 2, 2};
        EXPECT_EQ(offset.x, 0.0f);
        EXPECT_LE(std::fabs(offset.y), 1.0f + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), 0.5f + 1e-5f);
        // From frame 49 on, no more than 11 of the 60 frames are left, so a fading shake should be
        // down to about a fifth of its strength of 1.
        if (i >= 48) {
            EXPECT_LE(std::fabs(offset.y), 0.21f) << "frame " << i + 1;
        }
        widest = std::max(widest, std::fabs(offset.y));
    }
    // The limits above would also pass for a shake that hardly moves, so it has to reach a visible
    // size at least once.
    EXPECT_GT(widest, 0.3f);
    EXPECT_EQ(trace.back(), (Vector3{2, 2, 2}));
}

TEST(TweenShake, WithoutFadeOutItShakesHardUntilTheEnd) {
    const std::vector<Vector3> trace = ShakeTrace(3, {1, 1, 1}, false);
    float lateWidest = 0;
    // Looks at frames 49 to 59. The last frame is left out because it returns to the rest scale.
    for (std::size_t i = 48; i + 1 < trace.size(); ++i)
        lateWidest = std::max(lateWidest, (trace[i] - Vector3{2, 2, 2}).Length());
    EXPECT_GT(lateWidest, 0.5f);
}

// --- Easing curves -----------------------------------------------------------------------------------------

struct EaseCase {
    Easing easing;
    float t;
    float expected;
};

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, HasItsValueAtThePoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Engine::Ease(c.easing, c.t), c.expected, 1e-5f) << Engine::EasingName(c.easing) << " at " << c.t;
}

// Points are chosen so that both halves of a two-part curve are hit: InOutQuad gives 2 x 0.0625 =
// 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75. OutBack passes 1 on its way. OutBounce at 0.2 is
// still in its first arc, 7.5625 x 0.04 = 0.3025, and at 0.5 in its second.
INSTANTIATE_TEST_SUITE_P(
    Points, EasingTest,
    ::testing::Values(EaseCase{Easing::Linear, 0.25f, 0.25f}, EaseCase{Easing::InQuad, 0.5f, 0.25f},
                      EaseCase{Easing::OutQuad, 0.5f, 0.75f}, EaseCase{Easing::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Easing::InOutQuad, 0.75f, 0.875f}, EaseCase{Easing::InCubic, 0.5f, 0.125f},
                      EaseCase{Easing::OutCubic, 0.5f, 0.875f}, EaseCase{Easing::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Easing::InSine, 0.5f, 0.2928932f}, EaseCase{Easing::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Easing::InOutSine, 0.25f, 0.1464466f}, EaseCase{Easing::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Easing::OutBounce, 0.5f, 0.765625f}, EaseCase{Easing::OutBounce, 0.2f, 0.3025f}));

TEST(Easing, EveryCurveRunsFromZeroToOneAndKeepsItsName) {
    // Walks the enum by number, so Linear has to stay first and OutBounce last, without gaps, for
    // the loop to reach each curve.
    for (int i = static_cast<int>(Easing::Linear); i <= static_cast<int>(Easing::OutBounce); ++i) {
        const auto e = static_cast<Easing>(i);
        EXPECT_NEAR(Engine::Ease(e, 0), 0, 1e-6f) << Engine::EasingName(e);
        EXPECT_NEAR(Engine::Ease(e, 1), 1, 1e-6f) << Engine::EasingName(e);
        // The name has to lead back to the same curve, which also catches two curves sharing one
        // name.
        EXPECT_EQ(Engine::EasingFromName(Engine::EasingName(e)), e);
    }
    // An unknown name gives an empty optional, not a default curve.
    EXPECT_EQ(Engine::EasingFromName("Wobbly"), std::nullopt);
}

}  // namespace
