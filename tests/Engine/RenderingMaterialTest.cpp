// Materials shared between renderers, property defaults, renderer data and the scene's environment.

#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "FrameDriver.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;

// Puts renderers, a line and an environment into a scene owned by the frame driver, then checks
// the colours, visibility and positions they report. Materials are made by name in a store and
// given to renderers as pointers, so a write through the store shows in the renderers that point
// at that material. Results are mostly read straight after the write. Boot runs before visibility
// is asked for, and a frame is stepped before a destroyed light is checked.
class MaterialTest : public ::testing::Test {
protected:
    // Stores the pointer without owning the material. Null is allowed and leaves the renderer to
    // draw with its own tint.
    MeshRenderer& MakeMesh(const char* name, Material* material) {
        auto& r = scene.CreateObject(name).AddComponent<MeshRenderer>();
        r.material = material;
        return r;
    }

    Engine::MaterialStore materials;  // outlives the scene, as the application's assets do
    TestSupport::FrameDriver driver;
    // Bound from the driver, so it has to be declared after it.
    Engine::Scene& scene = *driver.scene;
};

TEST_F(MaterialTest, WriteToASharedMaterialIsSeenByEveryRendererThatUsesIt) {
    Material& track = materials.Create("Track", "Toon");
    MeshRenderer& left = MakeMesh("LeftTrack", &track);
    MeshRenderer& right = MakeMesh("RightTrack", &track);
    right.color = {1, 1, 1, 0.5f};  // a tint of its own

    // Written through Find rather than through `track`: the store must hand back the very object
    // the renderers point at, or neither would see the change.
    materials.Find("Track")->SetColor(Material::kMainColor, Color{0.2f, 0.4f, 0.6f, 1});
    materials.Find("Track")->SetFloat("_Flatness", 0.75f);
    EXPECT_EQ(left.DrawColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    // Material colour times tint, channel by channel: the tint's 1s keep 0.2, 0.4 and 0.6, and
    // alpha is 1 x 0.5 = 0.5.
    EXPECT_EQ(right.DrawColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FLOAT_EQ(left.material->GetFloat("_Flatness"), 0.75f);
    EXPECT_FLOAT_EQ(right.material->GetFloat("_Flatness"), 0.75f);

    // Replacing one renderer's material leaves the other on the shared one.
    Material& fog = materials.Create("Fog");
    // Without a property name this sets the colour that DrawColor reads.
    fog.SetColor(Color::Red());
    left.material = &fog;
    EXPECT_EQ(left.DrawColor(), Color::Red());
    EXPECT_EQ(right.material, &track);
}

TEST_F(MaterialTest, MissingPropertyReadsItsDefaultUntilWritten) {
    Material& m = materials.Create("Plain");
    EXPECT_FALSE(m.HasColor("_ColorDim"));
    // A named colour that was not written reads as clear, while the main colour below has its own
    // default, white.
    EXPECT_EQ(m.GetColor("_ColorDim"), Color::Clear());
    EXPECT_FALSE(m.HasFloat("_GradientAngle"));
    EXPECT_EQ(m.GetFloat("_GradientAngle"), 0.0f);
    EXPECT_EQ(m.color(), Color::White()) << "an uncoloured material draws plainly, not invisibly";

    m.SetFloat("_GradientAngle", 30);
    m.SetFloat("_GradientAngle", 45);  // written in place, not added twice
    EXPECT_TRUE(m.HasFloat("_GradientAngle"));
    EXPECT_EQ(m.GetFloat("_GradientAngle"), 45.0f);
    EXPECT_EQ(m.floats().size(), 1u);
    EXPECT_FALSE(m.HasColor("_GradientAngle")) << "colours and numbers are separate";
}

TEST_F(MaterialTest, StoreKeepsOneMaterialPerName) {
    Material& a = materials.Create("Sky", "SkyGradient");
    // Names no shader: the existing material comes back and keeps "SkyGradient" instead of being
    // reset.
    Material& b = materials.Create("Sky");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.shader, "SkyGradient");
    EXPECT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials.Find("Missing"), nullptr);
}

TEST_F(MaterialTest, RendererWithoutMaterialDrawsItsTintAndIsVisibleWhileLive) {
    MeshRenderer& stand = MakeMesh("Stand", nullptr);
    stand.color = Color::Green();
    EXPECT_EQ(stand.DrawColor(), Color::Green());
    scene.Boot();
    EXPECT_TRUE(stand.IsVisible());
    stand.SetEnabled(false);
    EXPECT_FALSE(stand.IsVisible());
    // Enabled again before the object is switched off, so the last check can fail visibility
    // through the object alone.
    stand.SetEnabled(true);
    stand.gameObject().SetActive(false);
    EXPECT_FALSE(stand.IsVisible());
}

TEST_F(MaterialTest, LinePointsInLocalSpaceFollowTheirObject) {
    auto& line = scene.CreateObject("Laser").AddComponent<Engine::LineRenderer>();
    line.positions = {{0, 0, 0}, {0, 0, 5}};
    line.transform().SetPosition({1, 2, 3});
    // World space is the default, so the point is returned as stored although the object stands at
    // (1, 2, 3).
    EXPECT_EQ(line.WorldPosition(1), (Engine::Vector3{0, 0, 5}));
    line.useWorldSpace = false;
    // Now the object's position is added: (0+1, 0+2, 5+3).
    EXPECT_EQ(line.WorldPosition(1), (Engine::Vector3{1, 2, 8}));
    // With two points the valid indices are 0 and 1, and setting index 2 does not grow the line.
    line.SetPosition(2, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 2);
    // A bad index reads as the zero vector, without the object's offset.
    EXPECT_EQ(line.WorldPosition(-1), (Engine::Vector3{}));
}

TEST_F(MaterialTest, EnvironmentIsFoundThroughTheSceneAndItsSunReadsMissingOnceDestroyed) {
    EXPECT_EQ(Engine::Environment::Of(scene), nullptr);
    auto& env = scene.CreateObject("Environment").AddComponent<Engine::Environment>();
    auto& sun = scene.CreateObject("Sun").AddComponent<Engine::Light>();
    env.sun = &sun;
    Material& sky = materials.Create("Sky", "SkyGradient");
    sky.SetColor(Engine::Environment::kSkyTopColor, Color{0.1f, 0.2f, 0.8f, 1});
    env.skybox = &sky;
    env.fog = {true, Color::White(), 10, 50};
    EXPECT_EQ(Engine::Environment::Of(scene), &env);

    env.sun->transform().SetEulerAngles({50, 315, 0});
    // The angle has to come back as 315, not as the equivalent -45.
    EXPECT_NEAR(sun.transform().eulerAngles().y, 315, 1e-3f);

    scene.Destroy(sun.gameObject());
    driver.Step();
    // Nobody reset env.sun; it reads as empty because its target is gone. The local `sun`
    // reference must not be used after this step.
    EXPECT_FALSE(env.sun);
    EXPECT_EQ(Engine::Environment::Of(scene)->skybox->GetColor(Engine::Environment::kSkyTopColor),
              (Color{0.1f, 0.2f, 0.8f, 1}));
}

}  // namespace
