// The obstacle run in the shipped scene.
//
// Lanes run along +x (the hero's in the middle at z = 0, a rival's to each side), each with its runner starting
// at x = 0 and four walls from x = 10, 10 apart; the camera looks down the lanes from behind the hero. A wall
// is a stack of low blocks in two colours across its lane, its word on a plate above the highest wall. The walls of each lane are on a layer of their own, which only that lane's runner
// probes; walls never collide with runners (their blocks fly across lanes when broken), so a runner is held
// back by its probe alone.

#include <memory>
#include <string>

#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/ModesAssembly.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "App/SceneDressing.h"
#include "App/TypingUiAssembly.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Scripts/PaintedKeyboard.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/ModesContent.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"
#include "Scripts/Models/ObstacleModel.h"
#include "Scripts/ObstacleBuilder.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceDisplay.h"

namespace App {

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
namespace Managers = Assets::Scripts::Managers;
namespace DS = Assets::Scripts::Helpers::DataServices;

constexpr int kHeroLayer = 6;
constexpr int kRivalLayer = 7;
constexpr int kFirstWallLayer = 8;  // the hero's walls; each rival's lane the next one up
constexpr int kRivals = 2;
constexpr float kLaneSpacing = 3.5f;
constexpr float kBlockHeight = 0.36f;   // ten letters stand 3.6 units tall, under the camera's top edge
constexpr float kPlateHeight = 4.1f;
// A wall is authored small and its parts large: a loosened block shakes its scale by the wall's own scale
// times 30, a wobble of a seventh of a block at this size.
constexpr float kWallScale = 0.03f;

// Only the next standing wall of a lane shows its word (a rival's walls have none): walls stand along one line of sight, so every word
// shown at once would be drawn over the others.
class NextWallWord final : public Engine::Component {
public:
    Assets::Scripts::ObstacleBuilder* builder = nullptr;

    void LateUpdate() override {
        if (!builder) return;
        bool shown = false;
        for (Models::ObstacleModel* wall : builder->ObstacleWithTextModels()) {
            if (!wall || wall->IsDestroyed() || !wall->_inputSequenceText) continue;
            const bool hasWord = wall->ModelInputSequence() && !wall->ModelInputSequence()->TextToInput().empty();
            const bool show = wall->IsEnabled && hasWord && !shown;
            shown = shown || show;
            Engine::GameObject& word = wall->_inputSequenceText->gameObject();
            if (word.activeSelf() != show) word.SetActive(show);
        }
    }
};
constexpr float kFirstWallX = 10.0f;
// Ten past the last wall, which stands at x = 40; the portals lie 2 further on, at x = 52.
constexpr float kFinishX = 50.0f;

// Makes an empty object whose only content is its place, for the controllers that take a Transform
// as a marker.
Engine::Transform& Point(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, Engine::Vector3 at) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetPosition(at);
    return go.transform();
}

Engine::Prefab<Models::ObstacleModel> WallPrefab(const SceneMaterials& materials) {
    const float width = kLaneSpacing * 0.8f;
    Engine::Material* colours[] = {materials.blocks, materials.blocksAlt};
    return Engine::Prefab<Models::ObstacleModel>([width, colours](Engine::Scene& s) -> Models::ObstacleModel& {
        auto& go = s.CreateObject("Wall");
        go.transform().SetLocalScale({kWallScale, kWallScale, kWallScale});
        auto& wall = go.AddComponent<Models::ObstacleModel>();
        wall._offset = kBlockHeight;
        wall._modelInputSequence = &go.AddComponent<Wordloom::InputSequence>();
        // The word on a dark plate above the wall; both go when the wall is broken.
        auto& word = s.CreateObject("WallWord", &go.transform());
        word.transform().SetLocalPosition({0, kPlateHeight / kWallScale, 0});
        word.transform().SetLocalScale({1 / kWallScale, 1 / kWallScale, 1 / kWallScale});
        wall._inputSequenceText = &word.AddComponent<Engine::Label>();
        wall._inputSequenceText->fontSize = 32;
        wall._inputSequenceText->bold = true;
        auto& display = word.AddComponent<Wordloom::InputSequenceDisplay>();
        display._sequence = wall._modelInputSequence;
        display._text = wall._inputSequenceText;
        auto& plate = s.CreateObject("Plate", &word.transform());
        plate.transform().SetLocalPosition({0.1f, 0, 0});
        plate.transform().SetLocalScale({0.1f, 0.8f, width});
        plate.AddComponent<Engine::MeshRenderer>().color = {0.11f, 0.21f, 0.34f, 1};
        // Blocks alternate their two colours up the stack.
        auto count = std::make_shared<int>(0);
        wall._elementPrefab = Engine::Prefab<Models::ObstacleParticle>([width, colours, count](Engine::Scene& s2) -> Models::ObstacleParticle& {
            auto& block = s2.CreateObject("WallBlock");
            block.AddComponent<Engine::BoxCollider>().size = {1, 1 / 0.92f, 1};
            block.transform().SetLocalScale(Engine::Vector3{0.8f, kBlockHeight * 0.92f, width} / kWallScale);
            auto& mesh = block.AddComponent<Engine::MeshRenderer>();
            mesh.material = colours[(*count)++ % 2];
            return block.AddComponent<Models::ObstacleParticle>();
        });
        return wall;
    });
}

// Builds a runner with its body, box, animator and start point. `layer` is what the runner stands
// on and `wallLayer` what it probes; they must differ by lane, because the probe is all that stops
// it. For the first rival they are 7 and 9.
Controllers::PlayerWithObstaclesController& Runner(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name,
                                                    int layer, int wallLayer, float z, Engine::AnimatorController* states) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.layer = layer;
    go.transform().SetPosition({0, 0, z});
    auto& body = go.AddComponent<Engine::Rigidbody>();
    // The ground of this run is a bare object with no collider, so with gravity on the runner
    // would fall.
    body.useGravity = false;
    body.freezeRotation = true;
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.size = {0.5f, 1, 0.5f};
    // With a height of 1 and the centre at 0.5 the box spans y from 0 to 1, which puts the
    // runner's origin at its feet.
    box.center = {0, 0.5f, 0};
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.controller = states;
    auto& runner = go.AddComponent<Controllers::PlayerWithObstaclesController>();
    runner._playerRigidbody = &body;
    runner._playerAnimator = &animator;
    // The mask holds one layer only. With a second wall layer in it the runner would also react to
    // the walls of another lane.
    runner._layerMask = Engine::LayerBit(wallLayer);
    // The start point is a child of `parent` and not of the runner; under the runner it would move
    // along and no longer mark the start.
    runner._startPlayerTransformPos = &Point(scene, parent, name + "Start", {0, 0, z});
    return runner;
}

Assets::Scripts::ObstacleBuilder& Builder(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, int layer, float z,
                                          const SceneMaterials& materials) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetPosition({kFirstWallX, kBlockHeight / 2, z});  // the lowest block stands on the track
    auto& builder = go.AddComponent<Assets::Scripts::ObstacleBuilder>();
    builder._itemPrefab = WallPrefab(materials);
    go.AddComponent<NextWallWord>().builder = &builder;
    builder._layer = layer;
    return builder;
}

// One row of the finish's portal table, keyed by the runner's object itself, so the runner has to
// exist before its row is made.
Controllers::PortalBucket Portal(Engine::Scene& scene, Engine::GameObject& parent, Engine::GameObject& runner, float z) {
    Controllers::PortalBucket row;
    row.SetKey(&runner);
    row.Name = runner.name;
    row.Portal = &Point(scene, parent, runner.name + "Portal", {kFinishX + 2, 0, z});
    return row;
}

}  // namespace

Managers::TypeWithObstaclesLevelManager& AssembleObstacleRun(Engine::Scene& scene, GameServices& services,
                                                             const EconomyObjects& economy, const GameFlowObjects& flow,
                                                             Engine::PhysicsWorld& physics) {
    if (!services.obstacleRunPreferences)
        services.obstacleRunPreferences = DS::LoadObstacleRunPreferences(services.assetsDir / "ObstacleRunPreferences.json");
    Engine::LocalizationTable& table = *services.localization;
    if (!table.IsLoaded()) table.LoadTable(Engine::LocalizationTable::kDefaultTableName);
    DS::CheckObstacleTexts(table, "Localization.csv");
    for (int wallLayer = kFirstWallLayer; wallLayer <= kFirstWallLayer + kRivals; ++wallLayer) {
        physics.SetLayerCollision(wallLayer, kHeroLayer, false);
        physics.SetLayerCollision(wallLayer, kRivalLayer, false);
    }

    auto& root = scene.CreateObject("ObstacleRun");
    const SceneMaterials& materials = EnsureSceneMaterials(services);
    DressRaceGround(scene, root, materials, kLaneSpacing, kRivals);
    auto& finish = scene.CreateObject("ObstacleRunFinish", &root.transform()).AddComponent<Controllers::ObstacleRunEndLevelController>();
    finish._finishPlace = &scene.CreateObject("ObstacleRunFinishLine", &root.transform());
    finish._finishPlace->SetActive(false);
    finish._placePointTransform = &Point(scene, root, "ObstacleRunFinishPlace", {kFinishX, 0, 0});

    auto& env = scene.CreateObject("ObstacleRunEnvironment", &root.transform()).AddComponent<Controllers::TypeWithObstaclesController>();
    auto& hero = Runner(scene, root, "ObstacleRunHero", kHeroLayer, kFirstWallLayer, 0, services.heroRunnerController.get());
    env._playerModelController = &hero;
    env._startPosTransform = hero._startPlayerTransformPos;
    env._planeObject = &scene.CreateObject("ObstacleRunGround", &root.transform());
    env._obstacleBuilder = &Builder(scene, root, "ObstacleRunHeroWalls", kFirstWallLayer, 0, materials);
    // The camera looks down the lanes from behind the hero (DisplayAssembly's follow offset).
    Point(scene, hero.gameObject(), "CameraAim", {kRaceAimBehind, 0, 0});
    finish.Portals.Content().push_back(Portal(scene, root, hero.gameObject(), 0));

    auto& rivals = scene.CreateObject("ObstacleRunRivals", &root.transform()).AddComponent<Managers::TypeWithObstaclesEnemyManager>();
    std::vector<const Engine::GameObject*> runners = {&hero.gameObject()};
    std::vector<Controllers::PlayerModelController*> rivalRunners;
    for (int i = 0; i < kRivals; ++i) {
        const float z = LaneZ(i, kLaneSpacing);
        const std::string name = "ObstacleRunRival" + std::to_string(i);
        auto& controller = scene.CreateObject(name + "Controller", &root.transform()).AddComponent<Controllers::TypeWithObstaclesEnemyController>();
        controller._enemyModel = &Runner(scene, root, name, kRivalLayer, kFirstWallLayer + 1 + i, z, services.heroRunnerController.get());
        controller._endLevelController = &finish;
        controller._obstacleBuilder = &Builder(scene, root, name + "Walls", kFirstWallLayer + 1 + i, z, materials);
        controller._map = &scene.CreateObject(name + "Lane", &root.transform());
        rivals._enemyControllers.push_back(&controller);
        finish.Portals.Content().push_back(Portal(scene, root, controller._enemyModel->gameObject(), z));
        runners.push_back(&controller._enemyModel->gameObject());
        rivalRunners.push_back(controller._enemyModel);
    }
    DS::CheckRaceRows(services.obstacleRunPreferences->Item(0)->EnemySetupData().size(), rivals._enemyControllers.size(),
                      "ObstacleRunPreferences.json");
    DS::CheckPortals(finish, runners, "ObstacleRun scene");

    // The mode stands beside its scene, which it shows only while it is set up: no other round meets its
    // runners, walls or finish, from the first frame on.
    root.SetActive(false);
    auto& mode = scene.CreateObject("ObstacleRunLevelManager").AddComponent<Managers::TypeWithObstaclesLevelManager>();
    mode._scene = &root;
    mode._inputTextManager = flow.inputTextManager;
    mode._gameUIPanelController = scene.FindFirst<Controllers::GameUIPanelController>(true);
    mode._environmentController = &env;
    mode._endController = &finish;
    mode._preferencesLibrary = services.obstacleRunPreferences.get();
    mode._dataManager = economy.dataManager;
    mode._enemyManager = &rivals;
    mode._audioManager = scene.FindFirst<Managers::AudioManager>(true);
    mode._localizationTable = &table;
    mode._schemes = {static_cast<Assets::Scripts::Enum::ColorScheme>(0)};
    AssembleRunnerHeroes(scene, services, mode, "ObstacleRun", hero, rivalRunners);
    AssembleNameTags(scene, mode, "ObstacleRun", hero, rivalRunners);
    economy.receiver->_invokers.emplace_back(&mode);
    economy.achievementManager->_invokers.emplace_back(&mode);
    // The painted keyboard shows when the mode opens its input and hides when it closes it.
    if (flow.typingUi.paintedKeyboard) flow.typingUi.paintedKeyboard->_invokers.emplace_back(&mode);
    // The typing strip shows the round's text while the mode's input is open.
    if (flow.typingUi.stripFeed) flow.typingUi.stripFeed->_invokers.emplace_back(&mode);
    // Each round's scene stands apart from the others' and from the screens' stages.
    root.transform().SetPosition(kScenePlaceObstacleRun);
    return mode;
}

}  // namespace App
