// The documented frame order (FrameOrder.h), the two creation passes and instantiation during play.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "Probe.h"

namespace {

using Engine::GameObject;
using Engine::Scene;
using TestSupport::CallLog;
using TestSupport::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base of the parameterised tests below too. Unlike the destruction fixture, its probes record
// their fixed and per-frame steps unless a test turns that off, so whole frames can be compared
// line by line.
class FrameOrderTest : public ::testing::Test {
protected:
    FrameOrderTest() : scene(*driver.scene), system(log) {
        scene.time().SetFixedDeltaTime(TestSupport::FrameDriver::kStep);  // exactly one fixed step per frame
    }
    // The system is declared after the driver and so dies before the scene, which must not keep a
    // pointer to it. This also runs for tests that never added the system, so RemoveSystem has to
    // accept one it doesn't know.
    ~FrameOrderTest() override { scene.RemoveSystem(system); }

    Probe& AddProbe(const std::string& name, Engine::Transform* parent = nullptr) {
        Probe& p = scene.CreateObject(name, parent).AddComponent<Probe>();
        p.log = &log;
        return p;
    }
    // The log is set inside the builder, before the new object wakes, so its Awake and OnEnable
    // are recorded. The "builder.Return" line marks the point before which neither may appear.
    GameObject& InstantiateProbe(const std::string& name) {
        return scene.Instantiate([&](Scene& s) -> GameObject& {
            GameObject& go = s.CreateObject(name);
            go.AddComponent<Probe>().log = &log;
            log.Add("builder", "Return");
            return go;
        });
    }

    // Everything the probes touch outlives the scene, whose teardown still disables and destroys them;
    // lambdas given to probes capture only these members.
    CallLog log;
    TestSupport::PollProbe input{log};
    std::vector<Engine::FramePhase> phases;
    bool done = false;
    TestSupport::FrameDriver driver;
    Scene& scene;
    TestSupport::PhaseProbe system;
};

// Never ends by itself. Each turn of the loop spans one frame: it resumes once after the Update
// calls and once after rendering, then waits for the next frame.
Engine::Routine Ticker(Probe& p) {
    for (;;) {
        co_await Engine::NextFrame();
        p.Record("Routine");
        co_await Engine::EndOfFrame();
        p.Record("EndOfFrame");
    }
}

TEST_F(FrameOrderTest, TwoFramesWithAnObjectInstantiatedAndOneDestroyed) {
    scene.AddSystem(system);
    scene.input().SetSource(&input);
    Probe& a = AddProbe("A");
    Probe& b = AddProbe("B");
    // The frame count is already 1 while the first frame runs, and Boot doesn't raise it. The
    // spawn, the destruction and the post therefore happen once, in the middle of that frame's
    // Update calls.
    a.onCall = [&](Probe& self, std::string_view callback) {
        if (callback == "Start") self.StartRoutine(Ticker(self));
        if (callback == "Update" && scene.time().FrameCount() == 1) {
            InstantiateProbe("C");
            scene.Destroy(b.gameObject());
            scene.mainThread().Post([&] { log.Add("queue", "Task"); });
        }
    };
    scene.mainThread().Post([&] { log.Add("queue", "Task"); });

    scene.Boot();
    // The task posted above is absent: Boot runs the creation passes but not the main-thread
    // queue, which waits for the first frame.
    EXPECT_THAT(log.Lines(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"));

    log.Clear();
    driver.Step();
    // B still gets its FixedUpdate, which comes before A's Update destroys it, but no Update or
    // LateUpdate. C wakes inside A's Update and takes no further part in this frame.
    EXPECT_THAT(log.Lines(),
                ElementsAre("queue.Task", "input.Poll", "system.PointerEvents", "system.FixedSteps", "A.FixedUpdate",
                            "B.FixedUpdate", "A.Update", "builder.Return", "C.Awake", "C.OnEnable",
                            // B was destroyed above: no more per-frame calls, then disabled and told at the end.
                            "A.Routine", "system.Tweens", "A.LateUpdate", "system.Rendering", "A.EndOfFrame",
                            "B.OnDisable", "B.OnDestroy"));

    log.Clear();
    driver.Step();
    // C's pending Start comes before the fixed steps, so no step reaches it unstarted. The task
    // posted during the first frame's Update runs at the top of this one.
    EXPECT_THAT(log.Lines(),
                ElementsAre("queue.Task", "input.Poll", "system.PointerEvents", "C.Start", "system.FixedSteps",
                            "A.FixedUpdate", "C.FixedUpdate", "A.Update", "C.Update", "A.Routine", "system.Tweens",
                            "A.LateUpdate", "C.LateUpdate", "system.Rendering", "A.EndOfFrame"));
}

// With exactly one fixed step per frame, a single Step gives three entries, one for each callback
// in the order they ran.
TEST_F(FrameOrderTest, PhaseIsReportedWhileItRuns) {
    Probe& a = AddProbe("A");
    a.onCall = [&](Probe&, std::string_view callback) {
        if (callback == "Update" || callback == "LateUpdate" || callback == "FixedUpdate")
            phases.push_back(scene.CurrentPhase());
    };
    driver.Step();
    EXPECT_THAT(phases, ElementsAre(Engine::FramePhase::FixedSteps, Engine::FramePhase::PerFrame,
                                    Engine::FramePhase::AfterFrame));
}

// --- The two creation passes ------------------------------------------------------------------------------

TEST_F(FrameOrderTest, NothingIsCalledBeforeBootThenWakeAllThenStartAll) {
    Probe& parent = AddProbe("Parent");
    AddProbe("Child", &parent.transform());
    AddProbe("Other");
    EXPECT_THAT(log.Calls(), IsEmpty());

    scene.Boot();
    EXPECT_THAT(log.Lines(), ElementsAre("Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable",
                                         "Other.Awake", "Other.OnEnable", "Parent.Start", "Child.Start",
                                         "Other.Start"));
    log.Clear();
    scene.Boot();  // a second call does nothing
    EXPECT_THAT(log.Calls(), IsEmpty());
}

TEST_F(FrameOrderTest, ComponentAddedDuringBootWakesInThePassAndStartsInTheSecond) {
    Probe& a = AddProbe("A");
    AddProbe("B");
    a.onCall = [&](Probe& self, std::string_view callback) {
        // The added probe has no handler of its own, so its Awake doesn't add yet another one. It
        // gets the log through its constructor, in time for its own Awake to be recorded.
        if (callback == "Awake") self.gameObject().AddComponent<Probe>(log);
    };
    scene.Boot();
    // All components of one object wake before any of them is enabled, and the newcomer joins A's
    // turn instead of queueing behind B.
    EXPECT_THAT(log.Lines(), ElementsAre("A.Awake", "A.Awake", "A.OnEnable", "A.OnEnable", "B.Awake", "B.OnEnable",
                                         "A.Start", "A.Start", "B.Start"));
}

// The enabled flag holds back OnEnable, Start and the steps but not Awake; an inactive object
// holds back everything. Neither probe records more than that, even after a full frame.
TEST_F(FrameOrderTest, DisabledComponentWakesWithoutEnablingAndInactiveObjectWaits) {
    Probe& disabled = AddProbe("Disabled");
    disabled.SetEnabled(false);
    Probe& hidden = AddProbe("Hidden");
    hidden.gameObject().SetActive(false);
    scene.Boot();
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("Disabled.Awake"));

    log.Clear();
    hidden.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    // The missing callbacks run inside SetActive and SetEnabled, without waiting for a frame; only
    // Start is left for the next Step. It then follows the order of enabling, so Hidden comes
    // first although it was created second.
    EXPECT_THAT(log.Lines(), ElementsAre("Hidden.Awake", "Hidden.OnEnable", "Disabled.OnEnable"));
    log.Clear();
    driver.Step();
    EXPECT_THAT(log.ObjectsThatGot("Start"), ElementsAre("Hidden", "Disabled"));
}

// The scene is not booted explicitly here: the first Step carries out the creation passes as well.
// Enabling again repeats OnEnable but must not queue a second Start.
TEST_F(FrameOrderTest, StartRunsOnceAcrossDisableAndEnable) {
    Probe& a = AddProbe("A");
    a.recordFrameSteps = false;
    driver.Step();
    a.SetEnabled(false);
    a.SetEnabled(true);
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"));
}

// Disabling must hold back the pending start without losing it. If it were simply dropped, the
// component would take its steps later without ever having started.
TEST_F(FrameOrderTest, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    scene.Boot();
    Probe& late = AddProbe("Late");  // woken inside AddComponent, start pending
    late.SetEnabled(false);
    driver.Step();
    EXPECT_THAT(log.ObjectsThatGot("Start"), IsEmpty());
    late.SetEnabled(true);
    driver.Step();
    EXPECT_THAT(log.ObjectsThatGot("Start"), ElementsAre("Late"));
}

// --- Instantiation during play ----------------------------------------------------------------------------

// Where in the frame the instantiation happens: every case must wake and enable the new object inside the
// call, after the builder returned, and start it before its first fixed or per-frame step.
struct InstantiateCase {
    const char* name;
    const char* trigger;  // the callback of the spawner (or "Routine"/"EndOfFrame" of its routine)
};

class InstantiateDuringPlay : public FrameOrderTest, public ::testing::WithParamInterface<InstantiateCase> {};

TEST_P(InstantiateDuringPlay, WakesInsideTheCallAndStartsBeforeItsFirstStep) {
    Probe& spawner = AddProbe("Spawner");
    spawner.recordFrameSteps = false;
    spawner.onCall = [&](Probe& self, std::string_view callback) {
        if (callback == "Start") self.StartRoutine(Ticker(self));
        // Limits the spawn to the first frame and to one time. What the routine records passes
        // through this handler too, so "Routine" and "EndOfFrame" work as triggers just like the
        // callbacks.
        if (done || scene.time().FrameCount() != 1 || callback != GetParam().trigger) return;
        done = true;
        InstantiateProbe("New");
        log.Add("caller", "Returned");
    };
    // Three frames leave room for the latest case: an object made at the end of frame 1 can start
    // and step only from frame 2 on.
    driver.Step(3);
    ASSERT_TRUE(done);

    std::vector<std::string> lines = log.Lines();
    std::vector<std::string> newCalls;
    const auto from = std::find(lines.begin(), lines.end(), "builder.Return");
    ASSERT_NE(from, lines.end());
    // The four lines must be direct neighbours. "caller.Returned" directly after New.OnEnable
    // proves that the waking happened inside the Instantiate call.
    EXPECT_EQ(*(from + 1), "New.Awake");
    EXPECT_EQ(*(from + 2), "New.OnEnable");
    EXPECT_EQ(*(from + 3), "caller.Returned");
    for (const std::string& l : lines)
        if (l.starts_with("New.")) newCalls.push_back(l);
    // Entries 0 and 1 are the Awake and OnEnable checked above, 2 must be Start and 3 the first
    // step. Either kind of step may come first, as long as Start stands before it.
    ASSERT_GE(newCalls.size(), 4u);
    EXPECT_EQ(newCalls[2], "New.Start");
    EXPECT_TRUE(newCalls[3] == "New.FixedUpdate" || newCalls[3] == "New.Update") << newCalls[3];
}

// The last argument turns each case's name into the suffix of its test name, which GoogleTest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Phases, InstantiateDuringPlay,
                         ::testing::Values(InstantiateCase{"FixedUpdate", "FixedUpdate"},
                                           InstantiateCase{"Update", "Update"},
                                           InstantiateCase{"Routine", "Routine"},
                                           InstantiateCase{"LateUpdate", "LateUpdate"},
                                           InstantiateCase{"EndOfFrame", "EndOfFrame"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both probes log as "A", but the first has had all its creation calls by the time the log is
// cleared. The lines below are the second one's: two inside AddComponent and its Start in the next
// frame.
TEST_F(FrameOrderTest, AddComponentDuringPlayWakesInsideTheCall) {
    Probe& a = AddProbe("A");
    a.recordFrameSteps = false;
    scene.Boot();
    log.Clear();
    Probe& b = a.gameObject().AddComponent<Probe>(log);
    b.recordFrameSteps = false;
    EXPECT_THAT(log.Lines(), ElementsAre("A.Awake", "A.OnEnable"));
    EXPECT_FALSE(b.HasStarted());
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("A.Awake", "A.OnEnable", "A.Start"));
}

// The inner builder finishes first, yet nothing wakes until the outer one is done too, since Outer
// may still be half built at that point. Waking then follows creation order, Outer before Inner.
TEST_F(FrameOrderTest, NestedInstantiateWakesOnceTheOutermostBuilderReturns) {
    scene.Boot();
    scene.Instantiate([&](Scene& s) -> GameObject& {
        GameObject& outer = s.CreateObject("Outer");
        outer.AddComponent<Probe>().log = &log;
        InstantiateProbe("Inner");
        log.Add("outer", "Return");
        return outer;
    });
    EXPECT_THAT(log.Lines(), ElementsAre("builder.Return", "outer.Return", "Outer.Awake", "Outer.OnEnable",
                                         "Inner.Awake", "Inner.OnEnable"));
}

TEST_F(FrameOrderTest, PauseAndQuitReachTheComponents) {
    Probe& a = AddProbe("A");
    Probe& off = AddProbe("Off");
    // Disabled before the boot, so it gets Awake but is never enabled. That difference separates
    // the two kinds of message checked below.
    off.SetEnabled(false);
    scene.Boot();
    log.Clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.SendApplicationQuit();
    (void)a;
    // Pause goes to live components; quit to every component that woke.
    EXPECT_THAT(log.Lines(), ElementsAre("A.OnApplicationPause(true)", "A.OnApplicationPause(false)",
                                         "A.OnApplicationQuit", "Off.OnApplicationQuit"));
}

}  // namespace
