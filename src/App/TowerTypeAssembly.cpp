// The tower mode in the shipped scene.
//
// The tower stands at the origin, one wide, low block per character in two colours; each block's place is its
// top face, so the hero starts standing on the top block and lands on the next one at each smash. The camera
// looks at the tower from in front and a little above, the tallest tower and the hero on it in view.
// The letter bubbles float up beside the hero, to the tower's right; they are triggers on kinematic bodies, so
// that they see each other (two kinematic solids would report nothing).

#include <memory>
#include <string>

#include "App/SceneDressing.h"
#include "App/TowerFeedback.h"
#include "App/StageAssembly.h"
#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/ModesAssembly.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Scripts/Helpers/InputServices/PointerInputHandler.h"
#include "Scripts/PaintedKeyboard.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/ModesContent.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Models/Bubbles/BubbleGenerator.h"
#include "Scripts/Models/Bubbles/BubblePool.h"
#include "Scripts/Models/ObstacleModel.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace App {

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
namespace Managers = Assets::Scripts::Managers;
namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace DS = Assets::Scripts::Helpers::DataServices;

constexpr int kBubbles = 16;  // at least the longest tower text; checked at boot
constexpr float kBlockHeight = 0.3f;  // the longest text's tower and the hero on it fit the camera's view
constexpr float kBlockWidth = 3.0f;
constexpr float kStripeEvery = 2;  // close stripes: the ground fills most of the tower's view

Engine::Transform& Point(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, Engine::Vector3 at) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetPosition(at);
    return go.transform();
}

Models::BubbleModel& Bubble(Engine::Scene& scene, Engine::Transform& holder, int index) {
    auto& go = scene.CreateObject("Bubble" + std::to_string(index), &holder);
    go.SetActive(false);
    go.AddComponent<Engine::Rigidbody>().isKinematic = true;
    auto& sphere = go.AddComponent<Engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1;
    auto& bubble = go.AddComponent<Models::BubbleModel>();
    // Big enough to click, and wandering where the tower's camera sees them (around the hero, a little
    // towards the camera).
    bubble._referenceScale = {1, 1, 1};
    bubble._areaRadius = 3.5f;
    bubble._deathZone = 1.5f;
    bubble._positionZRange = {-2, 1, 0};
    bubble._spriteRenderer = &go.AddComponent<Engine::SpriteRenderer>();
    bubble._spriteRenderer->sprite.name = "Bubble";
    bubble._text = &go.AddComponent<Engine::Label>();
    return bubble;
}

}  // namespace

Managers::TowerTypeLevelManager& AssembleTowerType(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                                   const GameFlowObjects& flow) {
    if (!services.towerTypePreferences) services.towerTypePreferences = std::make_unique<Data::TowerTypePreferencesLibrary>();
    Engine::LocalizationTable& table = *services.localization;
    if (!table.IsLoaded()) table.LoadTable(Engine::LocalizationTable::kDefaultTableName);
    const int longest = DS::CheckTowerTexts(table, "Localization.csv");
    DS::CheckBubblePool(kBubbles, longest, "TowerType scene");

    auto& root = scene.CreateObject("TowerType");
    const SceneMaterials& materials = EnsureSceneMaterials(services);
    DressGround(scene, root, materials, kStripeEvery);
    auto& towerGo = scene.CreateObject("TowerTypeTower", &root.transform());
    towerGo.transform().SetPosition({0, kBlockHeight, 0});  // the lowest block's top face
    auto& tower = towerGo.AddComponent<Models::ObstacleModel>();
    tower._offset = kBlockHeight;
    tower._modelInputSequence = &towerGo.AddComponent<Wordloom::InputSequence>();
    tower._inputSequenceText = &scene.CreateObject("TowerTypeTowerText", &towerGo.transform()).AddComponent<Engine::Label>();
    // Blocks alternate their two colours up the tower.
    Engine::Material* colours[] = {materials.blocks, materials.blocksAlt};
    auto count = std::make_shared<int>(0);
    tower._elementPrefab = Engine::Prefab<Models::ObstacleParticle>([colours, count](Engine::Scene& s) -> Models::ObstacleParticle& {
        auto& block = s.CreateObject("TowerBlock");
        Piece(s, &block.transform(), "Look", Engine::PrimitiveShape::Box, {0, -kBlockHeight / 2, 0},
              {kBlockWidth, kBlockHeight * 0.94f, kBlockWidth}, colours[(*count)++ % 2], 0);
        return block.AddComponent<Models::ObstacleParticle>();
    });

    auto& heroGo = scene.CreateObject("TowerTypeHero", &root.transform());
    auto& animator = heroGo.AddComponent<Engine::Animator>();
    EnsureHeroControllers(services);
    animator.controller = services.heroRunnerController.get();
    auto& hero = heroGo.AddComponent<Controllers::PlayerTowerTypeController>();
    hero._playerAnimator = &animator;
    hero._startPlayerTransformPos = &Point(scene, root, "TowerTypeHeroStart", {0, 0, 0});

    auto& env = scene.CreateObject("TowerTypeEnvironment", &root.transform()).AddComponent<Controllers::TowerTypeEnvironmentController>();
    env._towerModel = &tower;
    env._playerModelController = &hero;
    env._startTransfromPoint = hero._startPlayerTransformPos;  // the start that SetTower moves onto the top block
    // The camera's aim: in front of the tower, 11 units from the camera, so that the tower and the hero fill
    // the view between the top bar and the typing strip.
    Point(scene, root, "CameraAim", {-0.5f, 2.8f, 0});

    auto& finish = scene.CreateObject("TowerTypeFinish", &root.transform()).AddComponent<Controllers::TowerTypeEndLevelController>();
    finish._finishPlace = &scene.CreateObject("TowerTypeFinishPlace", &root.transform());
    finish._finishPlace->SetActive(false);

    auto& text = scene.CreateObject("TowerTypeText", &root.transform()).AddComponent<Wordloom::InputSequence>();

    // The mode stands beside its scene, which it shows only while it is set up: no other round meets its
    // runners, walls or finish, from the first frame on.
    root.SetActive(false);
    auto& mode = scene.CreateObject("TowerTypeLevelManager").AddComponent<Managers::TowerTypeLevelManager>();
    mode._scene = &root;
    mode._inputTextManager = flow.inputTextManager;
    mode._gameUIPanelController = scene.FindFirst<Controllers::GameUIPanelController>(true);
    mode._environmentController = &env;
    mode._endController = &finish;
    mode._preferencesLibrary = services.towerTypePreferences.get();
    mode._inputSequences = {&text};
    mode._schemes = {static_cast<Enum::ColorScheme>(0)};
    mode._localizationTable = &table;
    PlaceTowerBlockChip(scene, root, env, heroGo.transform(), materials.blocks);
    PlaceTowerHeroCheer(scene, root, mode, animator);

    // The letter bubbles, started by the mode's start announcement and taken back by its close.
    auto& holder = scene.CreateObject("TowerTypeBubbleHolder", &root.transform());
    holder.transform().SetPosition({0, -100, 0});
    auto& pool = scene.CreateObject("TowerTypeBubblePool", &root.transform()).AddComponent<Models::BubblePool>();
    pool._pool = &holder.transform();
    for (int i = 0; i < kBubbles; ++i) pool._bubbleModels.push_back(&Bubble(scene, holder.transform(), i));
    auto& generator = scene.CreateObject("TowerTypeBubbles", &root.transform()).AddComponent<Models::BubbleGenerator>();
    // Beside the hero, who goes down the tower as it is smashed: the bubbles wander in the camera's view.
    generator._spawnTransform = &Point(scene, heroGo, "TowerTypeBubbleSpawn", {0, 0.5f, 0});
    generator._audioManager = scene.FindFirst<Managers::AudioManager>(true);
    generator._invokingEvents = {Enum::LevelManagerEvents::OnStartStateLoaded, Enum::LevelManagerEvents::OnBattleStarted};
    generator._closingEvents = {Enum::LevelManagerEvents::OnCloseStateLoaded};
    generator._invokers = {Engine::Ref<Engine::Component>(&mode)};
    pool._invokers = {Engine::Ref<Engine::Component>(&generator)};

    AssembleRunnerHeroes(scene, services, mode, "TowerType", hero, {});
    economy.receiver->_invokers.emplace_back(&mode);
    economy.achievementManager->_invokers.emplace_back(&mode);
    // The tower is a tap round: the letter bubbles are clicked (the keyboard types too); the painted keyboard
    // stays hidden and the world takes its room.
    mode._inputType = Enum::InputSystem::Raycast;
    if (flow.typingUi.paintedKeyboard) flow.typingUi.paintedKeyboard->_invokers.emplace_back(&mode);
    if (flow.typingUi.pointerInput) flow.typingUi.pointerInput->_invokers.emplace_back(&mode);
    if (flow.typingUi.stripFeed) flow.typingUi.stripFeed->_invokers.emplace_back(&mode);
    // Each round's scene stands apart from the others' and from the screens' stages.
    root.transform().SetPosition(kScenePlaceTowerType);
    return mode;
}

}  // namespace App
