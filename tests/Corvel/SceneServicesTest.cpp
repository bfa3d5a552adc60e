/*
 * Raises level events from a shared publisher and checks what the listening services do to the
 * scene: particle systems play or stop at once, while the camera's projection changes after a
 * delay run by the tween runner. A service subscribes to its invokers when it is enabled, so they
 * have to be listed before the scene boots, or the service has to be switched off and on again.
 * Delayed effects become visible only after the frame driver has stepped past their delay. The
 * material test needs no scene and checks which properties a copy carries from one material to
 * another.
 */
#include <gtest/gtest.h>

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Corvel/Legacy/Services/CameraProjectionSwitcher.h"
#include "Corvel/Legacy/Services/Decorator.h"
#include "Corvel/Legacy/Services/ParticleService.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace {

using Assets::Scripts::Enum::LevelManagerEvents;

class States : public Engine::Component, public Corvel::EventSystems::Publisher<LevelManagerEvents> {
public:
    // Only the event is filled in. Listeners run before this returns, which is why the particle
    // test can check its systems straight after a raise without stepping a frame.
    void Raise(LevelManagerEvents e) {
        Packer args;
        args.Event = e;
        RaiseOnTriggered(args);
    }
};

class Particles : public Corvel::Services::ParticleService<LevelManagerEvents> {};
class Switcher : public Corvel::Services::CameraProjectionSwitcher<LevelManagerEvents> {};

struct SceneServices : ::testing::Test {
    SceneServices() { states = &scene().CreateObject("States").AddComponent<States>(); }
    Engine::Scene& scene() { return *driver.scene; }
    TestSupport::FrameDriver driver;
    // Set in the constructor body, once driver and its scene exist; the scene holds the component
    // and this pointer only refers to it.
    States* states = nullptr;
};

TEST_F(SceneServices, ParticlesPlayAndStopInTheEntrysOrder) {
    auto& dust = scene().CreateObject("Dust").AddComponent<Engine::ParticleSystem>();
    auto& sparks = scene().CreateObject("Sparks").AddComponent<Engine::ParticleSystem>();
    auto& service = scene().CreateObject("Particles").AddComponent<Particles>();
    service._invokers = {states};
    Corvel::Services::ParticleBucket<LevelManagerEvents> start, empty, finish;
    start.SetKey(LevelManagerEvents::OnStartStateLoaded);
    // The steps run in list order, so sparks is started and then stopped and ends up silent; in
    // the reverse order it would be left playing. The step without a system has to be skipped
    // without disturbing the others.
    start.Particles = {{&dust, true}, {&sparks, true}, {&sparks, false}, {{}, true}};  // the last has no system
    empty.SetKey(LevelManagerEvents::OnSetupStateLoaded);
    finish.SetKey(LevelManagerEvents::OnWinStateLoaded);
    finish.Particles = {{&dust, false}};
    service._serviceLibrary.Content() = {start, empty, finish};
    scene().Boot();

    // An entry with no steps and an event with no entry must both leave the systems as they were.
    states->Raise(LevelManagerEvents::OnSetupStateLoaded);
    states->Raise(LevelManagerEvents::OnEnemyFinished);  // no entry
    EXPECT_FALSE(dust.isPlaying());
    states->Raise(LevelManagerEvents::OnStartStateLoaded);
    EXPECT_TRUE(dust.isPlaying());
    EXPECT_FALSE(sparks.isPlaying());
    states->Raise(LevelManagerEvents::OnWinStateLoaded);
    EXPECT_FALSE(dust.isPlaying());
}

struct Projection : SceneServices {
    // Wires a switcher with three entries: orthographic at once, orthographic after 1 s and
    // perspective after 0.2 s. Without a camera, the camera pointer stays null and the switcher
    // has nothing to find.
    void Build(bool withCamera) {
        if (withCamera) {
            auto& object = scene().CreateObject("Main camera");
            object.tag = std::string(Engine::Camera::kMainCameraTag);
            camera = &object.AddComponent<Engine::Camera>();
        }
        switcher = &scene().CreateObject("Switcher").AddComponent<Switcher>();
        switcher->_invokers = {states};
        auto entry = [](LevelManagerEvents e, bool orthographic, float delay) {
            Corvel::Services::CameraProjectionBucket<LevelManagerEvents> b;
            b.SetKey(e);
            b.Orthographic = orthographic;
            b.Delay = delay;
            return b;
        };
        switcher->_serviceLibrary.Content() = {entry(LevelManagerEvents::OnSetupStateLoaded, true, 0),
                                               entry(LevelManagerEvents::OnStartStateLoaded, true, 1),
                                               entry(LevelManagerEvents::OnCloseStateLoaded, false, 0.2f)};
        scene().Boot();
        driver.Step();  // the switcher has started and found the main camera
    }
    Engine::Camera* camera = nullptr;
    Switcher* switcher = nullptr;
};

TEST_F(Projection, AZeroDelaySwitchesAtTheNextTweenUpdateNotInsideTheRaise) {
    Build(true);
    EXPECT_EQ(switcher->Camera(), camera);
    states->Raise(LevelManagerEvents::OnSetupStateLoaded);
    // Even with a delay of 0 the change goes through the tween runner, so code that runs right
    // after the raise still sees the old projection.
    EXPECT_FALSE(camera->orthographic);
    driver.Step();
    EXPECT_TRUE(camera->orthographic);
}

// Counted from the first raise, the orthographic switch is due at 1.0 s and the perspective one at
// 0.5 + 0.2 = 0.7 s. The checks fall at about 0.8 s and 1.1 s, one after each switch. The later
// raise does not cancel the pending one, or the last check would fail.
TEST_F(Projection, EventsCloseTogetherSwitchInTheOrderTheirDelaysEnd) {
    Build(true);
    states->Raise(LevelManagerEvents::OnStartStateLoaded);  // orthographic after 1 s
    driver.StepSeconds(0.5);
    states->Raise(LevelManagerEvents::OnCloseStateLoaded);  // perspective after 0.2 s
    driver.StepSeconds(0.3);
    EXPECT_FALSE(camera->orthographic);
    driver.StepSeconds(0.3);
    EXPECT_TRUE(camera->orthographic);
}

TEST_F(Projection, NoMainCameraOrASwitcherGoneBeforeItsSwitchIsNoCrash) {
    Build(false);
    states->Raise(LevelManagerEvents::OnStartStateLoaded);
    // 1.5 s is well past the 1 s delay, so the switch comes due while there is no camera to
    // change.
    driver.StepSeconds(1.5);
    EXPECT_EQ(switcher->Camera(), nullptr);

    auto& object = scene().CreateObject("Late camera");
    object.tag = std::string(Engine::Camera::kMainCameraTag);
    auto& late = object.AddComponent<Engine::Camera>();
    auto& second = scene().CreateObject("Second").AddComponent<Switcher>();
    second._invokers = {states};
    Corvel::Services::CameraProjectionBucket<LevelManagerEvents> b;
    b.SetKey(LevelManagerEvents::OnStartStateLoaded);
    b.Orthographic = true;
    b.Delay = 0.5f;
    second._serviceLibrary.Content() = {b};
    second.SetEnabled(false);  // it woke before its publishers were listed
    second.SetEnabled(true);
    // This frame lets the second switcher start and find the late camera; the raise below depends
    // on that.
    driver.Step();
    ASSERT_EQ(second.Camera(), &late);
    states->Raise(LevelManagerEvents::OnStartStateLoaded);
    // The switcher is destroyed while its 0.5 s delay is still running, and the following 1 s
    // carries the time past the end of it.
    scene().Destroy(second.gameObject());
    driver.StepSeconds(1);
    EXPECT_TRUE(late.orthographic);  // the switch belongs to the tween runner and still happens
}

TEST(MaterialCopies, ToonCopiesItsTwentyOnePropertiesAndSimpleLitTheBaseColour) {
    Engine::MaterialStore store;
    Engine::Material& scheme = store.Create("Scheme", "Toon");
    Engine::Material& track = store.Create("Track", "Toon");
    scheme.SetColor("_BaseColor", {0.1f, 0.2f, 0.3f, 0.4f});
    scheme.SetColor("_FlatRimColor", {1, 0, 0, 1});
    scheme.SetFloat("_GradientAngle", 45);
    scheme.SetFloat("_Outline", 3);  // not a toon property: stays behind
    track.SetFloat("_Flatness", 0.7f);
    Corvel::Services::ApplyToonMaterials(&track, &scheme);
    EXPECT_EQ(track.GetColor("_BaseColor"), (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(track.GetColor("_FlatRimColor"), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(track.GetFloat("_GradientAngle"), 45);
    EXPECT_EQ(track.GetFloat("_Flatness"), 0);  // the scheme's value, also when it has none
    EXPECT_FALSE(track.HasFloat("_Outline"));
    // 6 colours and 15 floats are the twenty-one properties. All are written to the target,
    // including those the scheme never set.
    EXPECT_EQ(track.colors().size(), 6u);
    EXPECT_EQ(track.floats().size(), 15u);
    // These two are _GradientAngle and _Outline. The other fourteen toon floats were read from the
    // scheme without being added to it.
    EXPECT_EQ(scheme.floats().size(), 2u);  // the source is never changed

    Engine::Material& same = store.Create("Same", "Toon");
    same.SetColor("_ColorDim", {0.5f, 0.5f, 0.5f, 1});
    // Source and target may be the same material; its values survive the copy.
    Corvel::Services::ApplyToonMaterials(&same, &same);
    EXPECT_EQ(same.GetColor("_ColorDim"), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));

    Engine::Material& wall = store.Create("Wall", "Lit");
    Corvel::Services::ApplySimpleLitMaterials(&wall, &scheme);
    EXPECT_EQ(wall.GetColor("_BaseColor"), (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // The scheme also holds a rim colour and floats, but only _BaseColor reaches the wall.
    EXPECT_EQ(wall.colors().size(), 1u);
    EXPECT_TRUE(wall.floats().empty());
    // A null target is accepted, and the test passes here simply by returning from the call.
    Corvel::Services::ApplySimpleLitMaterials(nullptr, &scheme);
}

}  // namespace
