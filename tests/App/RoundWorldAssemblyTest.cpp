// The world of each round as the shipped scene dresses it: the round's colour scheme colours its sky, tracks,
// ground and blocks; the tower's smash shakes the camera; the heroes keep their pictures' colours; the
// scrolling ground of type-and-throw never runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "App/GameApp.h"
#include "App/SceneDressing.h"
#include "App/StorageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Rendering/VirtualCamera.h"
#include "Engine/Scene.h"
#include "Engine/Transform.h"
#include "FrameDriver.h"
#include "GameFixture.h"
#include "Scripts/Controllers/EnvironmentControllers/TowerTypeEnvironmentController.h"
#include "Scripts/Helpers/DataServices/DisplayContent.h"

namespace {

// Assembles the complete shipped scene and reads back what stands in it: materials, camera noise,
// hero pictures. ShippedGame fixes the order of the rounds before it assembles, and its destructor
// quits the game while the base fixture's scene and services still exist. The tests differ in how
// far they let the game run: one starts a race, one steps frames around a smash, and the hero test
// looks at the scene just as assembled. The tile test needs none of this and drives a lone
// TileLoop in an empty scene.
struct ShippedGame : AppTest::GameFixture {
    ShippedGame() {
        RoundsInAuthoredOrder();
        App::AssembleGame(scene(), services);
    }
    ~ShippedGame() { App::QuitGame(scene(), services); }
};

TEST(RoundWorld, TheRoundsSchemeColoursItsSkyTracksGroundAndBlocks) {
    ShippedGame game;
    game.StartRace();
    const auto* environment = Engine::Environment::Of(game.scene());
    ASSERT_NE(environment, nullptr);
    // The sky is the drawn scheme's, not painted over by the mode's own decoration afterwards.
    const Assets::Scripts::Helpers::MechanicsMaterialBucket* scheme = nullptr;
    // The round's scheme is recognised by its sky: the entry whose skybox is the very one the
    // environment now shows. If no entry matches, scheme stays null and the assertion below stops
    // the test before it is dereferenced.
    for (const auto& entry : game.services.display->Schemes.Content())
        if (entry.SkyboxMaterial == environment->skybox) scheme = &entry;
    ASSERT_NE(scheme, nullptr) << "the round's sky is not its colour scheme's";
    const App::SceneMaterials& m = *game.services.sceneMaterials;
    // The key cast to an index picks the scheme's entry for that scene material. Colours are
    // compared, not material identity, because the scene keeps its own materials and takes over
    // only the scheme's colours.
    for (const auto& [material, key] : m.PlayerTrack())
        EXPECT_EQ(material->color(), scheme->Materials[static_cast<std::size_t>(key)]->color()) << material->name;
    for (const auto& [material, key] : m.EnemyTrack())
        EXPECT_EQ(material->color(), scheme->Materials[static_cast<std::size_t>(key)]->color()) << material->name;
    for (const auto& [material, key] : m.Obstacles())
        EXPECT_EQ(material->color(), scheme->Materials[static_cast<std::size_t>(key)]->color()) << material->name;
    // And the two races' lanes are drawn in those materials.
    int lanes = 0;
    // Each comparison adds 0 or 1, so a track drawn in some other material leaves the sum below 6.
    for (const auto* r : game.scene().FindAll<Engine::MeshRenderer>(true))
        if (r->gameObject().name == "Track") lanes += r->material == m.heroTrack || r->material == m.rivalTrack;
    EXPECT_EQ(lanes, 6);
}

TEST(RoundWorld, TheTowersSmashShakesTheCamera) {
    ShippedGame game;
    game.driver.Step(2);
    auto* tower = game.scene().FindFirst<Assets::Scripts::Controllers::TowerTypeEnvironmentController>(true);
    auto* rig = game.scene().FindFirst<Engine::VirtualCamera>(true);
    ASSERT_TRUE(tower && rig && rig->noise());
    // The zero before the smash is what makes the later non-zero gain attributable to DoFall.
    EXPECT_EQ(rig->noise()->amplitudeGain, 0);
    tower->SetTower(5);
    tower->DoFall();  // a block smashed off the tower
    EXPECT_GT(rig->noise()->amplitudeGain, 0);
    game.driver.Step(30);  // the shake lasts a quarter of a second
    EXPECT_EQ(rig->noise()->amplitudeGain, 0);
}

TEST(RoundWorld, HeroesKeepTheirPicturesColoursAndTheirTintGoesToTheirShadow) {
    ShippedGame game;
    int heroes = 0;
    for (Engine::GameObject* root : game.scene().RootObjects()) {
        if (root->name != "Heroes") continue;
        for (Engine::Transform* model : root->transform().children()) {
            const auto* picture = model->gameObject().GetComponent<Engine::SpriteRenderer>();
            // Children without a picture are skipped before the count, so heroes counts only
            // models that were really checked.
            if (!picture) continue;
            ++heroes;
            EXPECT_EQ(picture->color, Engine::Color::White()) << model->gameObject().name;
            const Engine::MeshRenderer* shadow = nullptr;
            for (Engine::Transform* part : model->children())
                if (part->gameObject().name == "Shadow") shadow = part->gameObject().GetComponent<Engine::MeshRenderer>();
            ASSERT_NE(shadow, nullptr) << model->gameObject().name;
            EXPECT_LT(shadow->color.a, 1) << "a soft shadow";
        }
    }
    // Without this count the test would pass on a scene where the loops found nothing.
    EXPECT_GT(heroes, 4);
}

// Tiles 4 apart scrolled 200 units (50 tile lengths) stay around their anchor, still 4 apart.
TEST(RoundWorld, AScrollingGroundsTilesComeRoundAgain) {
    TestSupport::FrameDriver driver;
    Engine::Scene& scene = *driver.scene;
    auto& anchor = scene.CreateObject("Anchor");
    auto& map = scene.CreateObject("Map");
    auto& loop = map.AddComponent<App::TileLoop>();
    loop.anchor = &anchor.transform();
    loop.along = {0, 0, 1};
    loop.period = 4;
    constexpr int kTiles = 5;
    // The five tiles start at -8, -4, 0, 4 and 8. Together they cover 5 * 4 = 20 units, which is
    // where the limit of 10 to either side comes from.
    for (int i = 0; i < kTiles; ++i) scene.CreateObject("Tile", &map.transform()).transform().SetPosition({0, 0, -8.0f + 4.0f * static_cast<float>(i)});
    for (int frame = 0; frame < 100; ++frame) {
        // Half a tile length per frame: the first step puts the tiles at -10 to 6, still within
        // the limit, while the second would put the last one at -12 unless it came round to 8.
        map.transform().SetPosition(map.transform().position() + Engine::Vector3{0, 0, -2});
        driver.Step();
        std::vector<float> z;
        for (Engine::Transform* tile : map.transform().children()) {
            z.push_back(tile->position().z);
            EXPECT_LE(std::abs(tile->position().z), 10.0f + 1e-3f) << "frame " << frame;
        }
        // A tile that came round keeps its place in the child list but now stands at the other
        // end, so the gaps can be measured only after sorting.
        std::sort(z.begin(), z.end());
        for (std::size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 4.0f, 1e-3f) << "frame " << frame;
    }
}

}  // namespace
