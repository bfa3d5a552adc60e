// Deferred, idempotent destruction and weak handles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "Probe.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using TestSupport::CallLog;
using TestSupport::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds a driver with its scene and one shared log. The members' order matters: destruction runs
// in reverse, so the driver takes its scene down while log can still receive the callbacks that
// the teardown sends.
class DestructionTest : public ::testing::Test {
protected:
    // The log is attached after AddComponent returns, so on a scene that has already booted the
    // probe's Awake and OnEnable go unrecorded. With recordFrameSteps off, fixed and per-frame
    // callbacks stay out of the log, but onCall still receives them, which lets a test act from
    // "Update".
    Probe& AddProbe(const std::string& name, Engine::Transform* parent = nullptr) {
        Probe& p = scene.CreateObject(name, parent).AddComponent<Probe>();
        p.log = &log;
        p.recordFrameSteps = false;
        return p;
    }

    CallLog log;  // outlives the scene
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
};

// The first Step wakes and enables all four probes, and clearing the log afterwards leaves only
// what the destruction causes. Destroy marks the whole subtree at once, while the callbacks and
// the freeing wait for the end of that frame.
TEST_F(DestructionTest, ObjectIsDisabledThenToldOnceAtTheFrameEndWithItsChildren) {
    Probe& parent = AddProbe("Parent");
    Probe& child = AddProbe("Child", &parent.transform());
    AddProbe("Grandchild", &child.transform());
    Probe& other = AddProbe("Other");
    driver.Step();
    log.Clear();

    // Acts in the middle of a frame, from within the scene's own Update loop. The handler is reset
    // after the Step because later frames would call it again, with parent and child already
    // freed.
    other.onCall = [&](Probe&, std::string_view callback) {
        if (callback != "Update") return;
        scene.Destroy(parent.gameObject());
        scene.Destroy(parent.gameObject());  // idempotent
        scene.Destroy(child);                // already going with its object
        log.Add("other", parent.gameObject().IsDestroyed() ? "SeesDestroyed" : "SeesAlive");
        log.Add("other", parent.gameObject().name);  // memory stays valid until the frame end
    };
    driver.Step();
    other.onCall = nullptr;
    // Within one destroyed tree all OnDisable calls come before the first OnDestroy, both passes
    // going from parent to grandchild. The repeated requests add no further lines.
    EXPECT_THAT(log.Lines(), ElementsAre("other.SeesDestroyed", "other.Parent", "Parent.OnDisable", "Child.OnDisable",
                                         "Grandchild.OnDisable", "Parent.OnDestroy", "Child.OnDestroy",
                                         "Grandchild.OnDestroy"));
    // Four objects were created and three went with Parent, so only Other is left.
    EXPECT_EQ(scene.ObjectCount(), 1u);

    log.Clear();
    driver.Step();
    EXPECT_THAT(log.Calls(), IsEmpty());
}

// A records its frame steps here, so a FixedUpdate, Update or LateUpdate after the request would
// show up in the list. Off had its OnDisable from SetEnabled, before the log was cleared, so the
// flush owes it only OnDestroy.
TEST_F(DestructionTest, DestroyedObjectGetsNoMoreStepsAndDisabledOneNoSecondDisable) {
    Probe& a = AddProbe("A");
    a.recordFrameSteps = true;
    Probe& off = AddProbe("Off");
    driver.Step();
    off.SetEnabled(false);
    log.Clear();
    scene.Destroy(a.gameObject());
    scene.Destroy(off.gameObject());
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("A.OnDisable", "A.OnDestroy", "Off.OnDestroy"));
}

// The object is inactive before the scene first steps, so its probe never gets Awake. OnDisable
// and OnDestroy are the counterparts of OnEnable and Awake and are left out with them.
TEST_F(DestructionTest, ObjectThatNeverWokeIsFreedSilently) {
    Probe& hidden = AddProbe("Hidden");
    hidden.gameObject().SetActive(false);
    driver.Step();
    scene.Destroy(hidden.gameObject());
    driver.Step();
    EXPECT_THAT(log.Calls(), IsEmpty());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingOneComponentLeavesTheObject) {
    Probe& a = AddProbe("A");
    // Both probes sit on the same object and therefore log under the name "A". The two lines
    // expected below belong to this one; the pointer comparison after them tells which probe
    // survived.
    Probe& second = a.gameObject().AddComponent<Probe>(log);
    driver.Step();
    log.Clear();
    scene.Destroy(second);
    EXPECT_EQ(a.gameObject().GetComponents<Probe>().size(), 2u);  // still there until the frame end
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    EXPECT_THAT(a.gameObject().GetComponents<Probe>(), ElementsAre(&a));
    EXPECT_FALSE(a.IsDestroyed());
}

// An object can't exist without its transform, so a request for the transform counts as one for
// the whole object. The probe beside it reads as destroyed at once, before any frame runs.
TEST_F(DestructionTest, DestroyingTheTransformDestroysTheObject) {
    Probe& a = AddProbe("A");
    driver.Step();
    scene.Destroy(a.transform());
    EXPECT_TRUE(a.IsDestroyed());
    driver.Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// The request for B arrives while the flush is already working on A. The flush has to go on until
// no request is left; otherwise B would live for another frame and the object count would be 1.
TEST_F(DestructionTest, DestroyAskedInOnDestroyIsCarriedOutInTheSameFlush) {
    Probe& a = AddProbe("A");
    Probe& b = AddProbe("B");
    driver.Step();
    a.onCall = [&](Probe&, std::string_view callback) {
        if (callback == "OnDestroy") scene.Destroy(b.gameObject());
    };
    scene.Destroy(a.gameObject());
    // Clearing after the request shows that Destroy itself sends no OnDisable: A's line still
    // appears below, so it comes from the frame end.
    log.Clear();
    driver.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// What a dying object's own callbacks attach to it goes with it, and nothing is left pointing at it.
TEST_F(DestructionTest, WhatTheCallbacksOfADyingObjectAddToItGoesToo) {
    // Both rounds share one scene. The second starts empty only because the first ended with no
    // objects, and it runs on a booted scene, where new probes wake inside AddComponent.
    for (const char* when : {"OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(when);
        Probe& a = AddProbe("A");
        Probe& keeper = AddProbe("Keeper");
        driver.Step();
        // The loop variable is captured by value and the probes by reference. Both probes are
        // freed within the same round, and this handler goes with the probe that holds it.
        a.onCall = [&, when](Probe& self, std::string_view callback) {
            if (callback != when) return;
            self.gameObject().AddComponent<Probe>();
            scene.CreateObject("Late", &self.transform()).AddComponent<Probe>();
            // Keeper was not part of the request, but moving it under the dying object dooms it
            // too. That is why the count below is 0 and not 1.
            keeper.transform().SetParent(&self.transform());
        };
        scene.Destroy(a.gameObject());
        driver.Step();
        driver.Step();  // the frame loops must not reach anything freed (the sanitizer run checks this)
        EXPECT_EQ(scene.ObjectCount(), 0u);
        EXPECT_EQ(scene.ComponentCount(), 0u);
        EXPECT_TRUE(scene.RootObjects().empty());
    }
}

// The subtree is marked at the time of the request, so moving the child away afterwards doesn't
// rescue it. When it is freed it must also be unlinked from its new parent, or Keeper would list a
// child that no longer exists.
TEST_F(DestructionTest, ChildMovedOutOfADyingParentStillGoes) {
    Probe& parent = AddProbe("Parent");
    Probe& child = AddProbe("Child", &parent.transform());
    Probe& keeper = AddProbe("Keeper");
    driver.Step();
    scene.Destroy(parent.gameObject());
    ASSERT_TRUE(child.IsDestroyed());
    child.transform().SetParent(&keeper.transform());
    driver.Step();
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(keeper.transform().childCount(), 0);
}

// The reverse case: SetParent passes the mark on at once, to the moved object and to whatever is
// added to it later. Mover appears once in the result although it holds two probes, because the
// late one never woke and so gets no OnDestroy.
TEST_F(DestructionTest, ObjectMovedUnderADyingParentGoesWithIt) {
    Probe& parent = AddProbe("Parent");
    Probe& mover = AddProbe("Mover");
    driver.Step();
    scene.Destroy(parent.gameObject());
    mover.transform().SetParent(&parent.transform());
    EXPECT_TRUE(mover.IsDestroyed());
    Probe& late = mover.gameObject().AddComponent<Probe>(log);  // added to a dying object: never wakes
    EXPECT_TRUE(late.IsDestroyed());
    log.Clear();
    driver.Step();
    EXPECT_THAT(log.ObjectsThatGot("OnDestroy"), ElementsAre("Parent", "Mover"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Both nested calls must leave B in memory: A reads its name right after them, and the loop still
// has B and C ahead of it.
TEST_F(DestructionTest, FlushOrStepFromInsideAFrameWaitsForTheFrameEnd) {
    Engine::LogCapture capture;
    Probe& a = AddProbe("A");
    Probe& b = AddProbe("B");
    AddProbe("C");
    driver.Step();
    a.onCall = [&](Probe&, std::string_view callback) {
        if (callback != "Update") return;
        scene.Destroy(b.gameObject());
        scene.FlushDestruction();  // the Update loop is still walking the components
        scene.Step(1);
        log.Add("a", b.gameObject().name);
    };
    log.Clear();
    driver.Step();
    a.onCall = nullptr;
    EXPECT_THAT(log.Lines(), ElementsAre("a.B", "B.OnDisable", "B.OnDestroy"));
    // One frame for the setup and one for the test make 2. A nested Step that really ran would
    // have made it 3.
    EXPECT_EQ(scene.time().FrameCount(), 2);
    EXPECT_TRUE(capture.Contains("inside a frame", Engine::LogLevel::Error));
}

// The log stands outside the block, so the callbacks sent when the driver goes out of scope can be
// read afterwards. Nothing is destroyed by request here.
TEST_F(DestructionTest, SceneTeardownDisablesAndDestroysEverything) {
    CallLog outer;
    {
        TestSupport::FrameDriver d;
        Probe& p = d.scene->CreateObject("Last").AddComponent<Probe>(outer);
        p.recordFrameSteps = false;
        d.Step();
        outer.Clear();
    }
    EXPECT_THAT(outer.Lines(), ElementsAre("Last.OnDisable", "Last.OnDestroy"));
}

// --- Weak handles -----------------------------------------------------------------------------------------

TEST_F(DestructionTest, RefReadsMissingFromTheDestroyRequestOn) {
    Probe& a = AddProbe("A");
    Ref<Probe> component = &a;
    Ref<GameObject> object = &a.gameObject();
    Ref<Probe> empty;
    EXPECT_EQ(component.Get(), &a);
    EXPECT_EQ(object.Get(), &a.gameObject());
    EXPECT_FALSE(empty);
    driver.Step();

    scene.Destroy(a.gameObject());
    EXPECT_FALSE(component);
    EXPECT_EQ(object.Get(), nullptr);
    driver.Step();
    EXPECT_EQ(component.Get(), nullptr);
}

// A slot number alone can't identify an object, since slots are used again. The old handle must
// stay empty and unequal to the fresh one even when both refer to the same slot.
TEST_F(DestructionTest, RefToAFreedSlotDoesNotResolveToItsNewOccupant) {
    Probe& a = AddProbe("A");
    Ref<Probe> old = &a;
    scene.Destroy(a.gameObject());
    driver.Step();
    Probe& b = AddProbe("B");  // reuses the freed handle slots
    Ref<Probe> fresh = &b;
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh.Get(), &b);
    EXPECT_FALSE(old == fresh);
}

TEST_F(DestructionTest, RefToADestroyedComponentOnALiveObject) {
    Probe& a = AddProbe("A");
    Probe& extra = a.gameObject().AddComponent<Probe>();
    Ref<Probe> ref = &extra;
    Ref<Probe> keep = &a;
    scene.Destroy(extra);
    driver.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(keep.Get(), &a);
}

// No Destroy call is made: the handles lose their targets only because the scene ends with the
// block. Reading them afterwards must give null without relying on the scene.
TEST_F(DestructionTest, RefOutlivingItsSceneReadsMissing) {
    Ref<Probe> survivor;
    Ref<GameObject> object;
    {
        TestSupport::FrameDriver d;
        Probe& p = d.scene->CreateObject("Gone").AddComponent<Probe>();
        survivor = &p;
        object = &p.gameObject();
        d.Step();
    }
    EXPECT_EQ(survivor.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);
}

// A callback that throws out of a frame must not leave the scene stuck "inside a frame".
TEST_F(DestructionTest, SceneRecoversFromAnExceptionThatLeavesAFrame) {
    Probe& a = AddProbe("A");
    Probe& b = AddProbe("B");
    driver.Step();
    a.onCall = [&](Probe&, std::string_view callback) {
        if (callback != "Update") return;
        // The request is made before the throw, so it is still pending when the exception cuts the
        // frame short. B's two callbacks are logged only by the next complete frame, after the log
        // was cleared.
        scene.Destroy(b.gameObject());
        throw std::runtime_error("bad data");
    };
    EXPECT_THROW(driver.Step(), std::runtime_error);
    a.onCall = nullptr;
    log.Clear();
    Engine::LogCapture capture;
    driver.Step();
    // The interrupted frame counts as well: one for the setup, one that threw and one that
    // recovered.
    EXPECT_EQ(scene.time().FrameCount(), 3);
    EXPECT_FALSE(capture.Contains("inside a frame"));
    EXPECT_THAT(log.Lines(), ElementsAre("B.OnDisable", "B.OnDestroy"));
}

}  // namespace
