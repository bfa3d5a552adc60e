// The KeyDash race in the shipped scene.
//
// Lanes run along +x, one per runner (the hero's in the middle at z = 0, a rival's to each side). The camera
// looks down the lanes from behind the hero, the finish ahead. Each runner starts at x = 0, its front
// (x = 0.25) against its restriction wall's near face (the wall's centre at x = 0.35); a step moves the wall by s = 0.5, the finish's width per character, so after the whole text (n steps) the runner's front
// stops at 0.25 + n s and the finishing step lets it on to 0.25 + (n + 1) s. The finish trigger stands at the
// place point (x = 0.35 + s / 2) plus n s: its near face, at 0.25 + (n + 1/2) s, lies between the two, so the
// hero crosses only once its text is complete, and a rival only once it has typed as much. Rival and hero
// lanes cross the same trigger, which spans every lane.
//
// Speed: a runner runs at 0.8 x its speed, 9, so 7.2 units a second: a step of 0.5 takes it 0.07 s, and it
// keeps up with 14 characters a second, never more than one step behind the last typed character. The race
// thus lasts as long as its typing, and its measured speed is the typing speed.

#include <string>

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/EconomyAssembly.h"
#include "App/ModesAssembly.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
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
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Models/MapModels/KeyDashMapModel.h"
#include "Scripts/Models/PersonRestrictionModel.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace App {

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
namespace Managers = Assets::Scripts::Managers;
namespace DS = Assets::Scripts::Helpers::DataServices;

constexpr float kStep = 0.5f;             // wall step and finish width per character
constexpr float kWallStartX = 0.35f;  // the wall's near face at the runner's front
constexpr float kFinishPlaceX = kWallStartX + kStep / 2;
constexpr float kRunnerSpeed = 9.0f;      // both bounds of the step rule: 7.2 units a second
constexpr float kLaneSpacing = 3.5f;  // a hero is 2 wide; its name tag a little wider
constexpr int kRivals = 2;

Engine::Transform& Point(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, Engine::Vector3 at) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetPosition(at);
    return go.transform();
}

template <class TRunner>
TRunner& Runner(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, int layer, float z,
                Engine::AnimatorController* states) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.layer = layer;
    go.transform().SetPosition({0, 0, z});
    auto& body = go.AddComponent<Engine::Rigidbody>();
    body.useGravity = false;  // lanes are flat: nothing but the wall and the step move a runner
    body.freezeRotation = true;
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.size = {0.5f, 1, 0.5f};
    box.center = {0, 0.5f, 0};
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.controller = states;
    auto& runner = go.AddComponent<TRunner>();
    runner._playerRigidbody = &body;
    runner._playerAnimator = &animator;
    runner._minSpeed = runner._maxSpeed = runner._speed = kRunnerSpeed;
    return runner;
}

Models::PersonRestrictionModel& Wall(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, int layer, float z) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.layer = layer;
    go.transform().SetPosition({kWallStartX, 0, z});
    go.AddComponent<Engine::Rigidbody>().isKinematic = true;
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.size = {0.2f, 2, 1.5f};
    box.center = {0, 1, 0};
    auto& wall = go.AddComponent<Models::PersonRestrictionModel>();
    wall._positionChangeValue = kStep;
    return wall;
}

// A lane's map: the cubes its runner lays down, one per step, flat tiles that stand out from the track.
Models::KeyDashMapModel& Lane(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, float z,
                              Engine::Material* cube) {
    auto& laneObject = scene.CreateObject(name + "Lane", &parent.transform());
    auto& map = laneObject.AddComponent<Models::KeyDashMapModel>();
    map._map = &scene.CreateObject(name + "LaneCubes", &laneObject.transform());
    map._initialSpawnTransform = &Point(scene, laneObject, name + "LaneOrigin", {0, 0.02f, z});
    map._cubesXInstanceOffset = kStep;
    // The cube keeps a unit scale, which its landing shakes; its look is a tile a little shorter than a step.
    map._instanceCubePrefab = Engine::Prefab<Engine::Transform>([cube](Engine::Scene& s) -> Engine::Transform& {
        auto& go = s.CreateObject("LaneCube");
        Piece(s, &go.transform(), "Tile", Engine::PrimitiveShape::Plane, {}, {0.8f * kStep / 10, 1, 0.16f}, cube, kOnTrackOrder);
        return go.transform();
    });
    return map;
}

// The finish line across every lane, shown while the finish is enabled: a chequered band on the ground and a
// chequered banner on two posts above it, `width` across, centred on the middle lane.
void FinishLook(Engine::Scene& scene, Engine::GameObject& line, float width) {
    constexpr Engine::Color kLight{1, 1, 1, 1};
    constexpr Engine::Color kDark{0.11f, 0.13f, 0.2f, 1};
    constexpr int kSquares = 10;
    constexpr float kBannerBottom = 2.6f, kBannerHeight = 1.0f;
    const float square = width / kSquares;
    Engine::Transform* at = &line.transform();
    auto piece = [&](const char* name, Engine::PrimitiveShape shape, Engine::Vector3 p, Engine::Vector3 scale, Engine::Color c, int order) {
        Piece(scene, at, name, shape, p, scale, nullptr, order).color = c;
    };
    piece("Band", Engine::PrimitiveShape::Plane, {0, 0.03f, 0}, {0.12f, 1, width / 10}, kLight, kOnTrackOrder);
    piece("BannerBack", Engine::PrimitiveShape::Box, {0.05f, kBannerBottom + kBannerHeight / 2, 0}, {0.1f, kBannerHeight, width}, kLight, 0);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kSquares; ++i) {
            if ((row + i) % 2 == 0) continue;
            const float z = -width / 2 + square * (static_cast<float>(i) + 0.5f);
            piece("BandSquare", Engine::PrimitiveShape::Plane, {-0.3f + 0.6f * static_cast<float>(row), 0.04f, z},
                  {0.06f, 1, square / 10}, kDark, kOnTrackOrder);
            piece("BannerSquare", Engine::PrimitiveShape::Box,
                  {-0.02f, kBannerBottom + kBannerHeight * (0.25f + 0.5f * static_cast<float>(row)), z},
                  {0.06f, kBannerHeight / 2, square}, kDark, 0);
        }
    for (float side : {-1.0f, 1.0f})
        piece("Post", Engine::PrimitiveShape::Box, {0, (kBannerBottom + kBannerHeight) / 2, side * (width / 2 + 0.15f)},
              {0.3f, kBannerBottom + kBannerHeight, 0.3f}, kDark, 0);
}

Controllers::PortalBucket Portal(Engine::Scene& scene, Engine::GameObject& parent, Engine::GameObject& runner, float z) {
    Controllers::PortalBucket row;
    row.SetKey(&runner);
    row.Name = runner.name;
    row.Portal = &Point(scene, parent, runner.name + "Portal", {-2, 0, z});
    return row;
}

}  // namespace

Managers::KeyDashLevelManager& AssembleKeyDash(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                              const GameFlowObjects& flow) {
    if (!services.keyDashPreferences)
        services.keyDashPreferences = DS::LoadKeyDashPreferences(services.assetsDir / "KeyDashPreferences.json");
    Engine::LocalizationTable& table = *services.localization;
    if (!table.IsLoaded()) table.LoadTable(Engine::LocalizationTable::kDefaultTableName);
    DS::CheckKeyDashTexts(table, "Localization.csv");

    auto& root = scene.CreateObject("KeyDash");
    const SceneMaterials& materials = EnsureSceneMaterials(services);
    DressRaceGround(scene, root, materials, kLaneSpacing, kRivals);
    constexpr int hero = Controllers::KeyDashEndLevelController::HeroLayer;
    constexpr int rival = Controllers::KeyDashEndLevelController::RivalLayer;

    // The finish: one trigger box across every lane.
    auto& finishGo = scene.CreateObject("KeyDashFinish", &root.transform());
    auto& trigger = finishGo.AddComponent<Engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {0.2f, 3, kLaneSpacing * (kRivals + 1) + 2};
    trigger.center = {0, 1, 0};
    trigger.SetEnabled(false);  // switched on by each round's set-up, once it is placed for the text
    auto& finish = finishGo.AddComponent<Controllers::KeyDashEndLevelController>();
    finish._boxCollider = &trigger;
    finish._symbolWidthInWorld = kStep;
    finish._finishPlace = &scene.CreateObject("KeyDashFinishLine", &finishGo.transform());
    FinishLook(scene, *finish._finishPlace, kLaneSpacing * (kRivals + 1));
    finish._finishPlace->SetActive(false);  // until a round's start enables the finish
    finish._placePointTransform = &Point(scene, root, "KeyDashFinishPlace", {kFinishPlaceX, 0, 0});

    // The hero's side.
    auto& env = scene.CreateObject("KeyDashEnvironment", &root.transform()).AddComponent<Controllers::KeyDashEnvironmentController>();
    auto& heroRunner = Runner<Controllers::PlayerKeyDashModelController>(scene, root, "KeyDashHero", hero, 0, services.heroRunnerController.get());
    env._playerModelController = &heroRunner;
    env._startPosTransform = &Point(scene, root, "KeyDashHeroStart", {0, 0, 0});
    // The camera looks down the lanes from behind the hero (DisplayAssembly's follow offset).
    Point(scene, heroRunner.gameObject(), "CameraAim", {kRaceAimBehind, 0, 0});
    heroRunner._startPlayerTransformPos = env._startPosTransform;  // where its pooled hero is placed
    env._restrictionModelStartTransform = &Point(scene, root, "KeyDashHeroWallStart", {kWallStartX, 0, 0});
    env._personRestrictionModel = &Wall(scene, root, "KeyDashHeroWall", hero, 0);
    env._keyDashMapModel = &Lane(scene, root, "KeyDashHero", 0, materials.laneCube);
    auto& textGo = scene.CreateObject("KeyDashText", &root.transform());
    auto& text = textGo.AddComponent<Wordloom::InputSequence>();
    env._keyDashInputSequence = &text;
    env._textLabel = &textGo.AddComponent<Engine::Label>();
    finish.Portals.Content().push_back(Portal(scene, root, heroRunner.gameObject(), 0));

    // The rivals.
    auto& rivals = scene.CreateObject("KeyDashRivals", &root.transform()).AddComponent<Managers::KeyDashEnemeyManager>();
    std::vector<const Engine::GameObject*> runners = {&heroRunner.gameObject()};
    std::vector<Controllers::PlayerModelController*> rivalRunners;
    for (int i = 0; i < kRivals; ++i) {
        const float z = LaneZ(i, kLaneSpacing);
        const std::string name = "KeyDashRival" + std::to_string(i);
        auto& runner = Runner<Controllers::KeyDashEnemyModelController>(scene, root, name, rival, z, services.heroRunnerController.get());
        runner._startPlayerTransformPos = &Point(scene, root, name + "Start", {0, 0, z});
        auto& controller = scene.CreateObject(name + "Controller", &root.transform()).AddComponent<Controllers::KeyDashEnemyController>();
        controller._enemyModel = &runner;
        controller._keyDashEndLevelController = &finish;
        controller._restrictionModelStartTransform = &Point(scene, root, name + "WallStart", {kWallStartX, 0, z});
        controller._personRestrictionModel = &Wall(scene, root, name + "Wall", rival, z);
        controller._keyDashMapModel = &Lane(scene, root, name, z, materials.laneCube);
        rivals._enemyControllers.push_back(&controller);
        finish.Portals.Content().push_back(Portal(scene, root, runner.gameObject(), z));
        runners.push_back(&runner.gameObject());
        rivalRunners.push_back(&runner);
    }
    DS::CheckRaceRows(services.keyDashPreferences->Item(0)->KeyDashEnemySetupDatas().size(), rivals._enemyControllers.size(),
                      "KeyDashPreferences.json");
    DS::CheckPortals(finish, runners, "KeyDash scene");

    // The mode.
    // The mode stands beside its scene, which it shows only while it is set up: no other round meets its
    // runners, walls or finish, from the first frame on.
    root.SetActive(false);
    auto& mode = scene.CreateObject("KeyDashLevelManager").AddComponent<Managers::KeyDashLevelManager>();
    mode._scene = &root;
    mode._inputTextManager = flow.inputTextManager;
    mode._gameUIPanelController = scene.FindFirst<Controllers::GameUIPanelController>(true);
    mode._environmentController = &env;
    mode._endController = &finish;
    mode._preferencesLibrary = services.keyDashPreferences.get();
    mode._inputSequences = {&text};
    mode._dataManager = economy.dataManager;
    mode._keyDashEnemeyManager = &rivals;
    mode._localizationTable = &table;
    mode._schemes = {static_cast<Assets::Scripts::Enum::ColorScheme>(0)};
    AssembleRunnerHeroes(scene, services, mode, "KeyDash", heroRunner, rivalRunners);
    AssembleNameTags(scene, mode, "KeyDash", heroRunner, rivalRunners);
    economy.receiver->_invokers.emplace_back(&mode);
    economy.achievementManager->_invokers.emplace_back(&mode);
    // The painted keyboard shows when the mode opens its input and hides when it closes it.
    if (flow.typingUi.paintedKeyboard) flow.typingUi.paintedKeyboard->_invokers.emplace_back(&mode);
    // The typing strip shows the round's text while the mode's input is open.
    if (flow.typingUi.stripFeed) flow.typingUi.stripFeed->_invokers.emplace_back(&mode);
    // Each round's scene stands apart from the others' and from the screens' stages.
    root.transform().SetPosition(kScenePlaceKeyDash);
    return mode;
}

}  // namespace App
