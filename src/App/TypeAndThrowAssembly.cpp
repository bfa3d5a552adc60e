// Type-and-throw in the shipped scene.
//
// The hero stands at the origin facing -z; the pursuer starts 8 units behind it (z = -8) and an approach
// brings it to z = -2, a step behind the hero, exactly when the item's time runs out. The ground scrolls
// toward -z so that both seem to run: the ground's tiles across the road come round again once they have
// passed behind. Items appear at the hero's hand and fly to the pursuer. The camera watches from the side,
// the pursuer at the left and the hero at the right.

#include <string>

#include "App/SceneDressing.h"
#include "App/StageAssembly.h"
#include "App/EconomyAssembly.h"
#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/ModesAssembly.h"
#include "Scripts/Helpers/InputServices/TypingStrip.h"
#include "Scripts/PaintedKeyboard.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Scripts/AchievementManager.h"
#include "Scripts/Controllers/UIControllers/GameFlowPanels.h"
#include "Scripts/Helpers/DataServices/DataConductors.h"
#include "Scripts/Helpers/DataServices/ModesContent.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Models/MapModels/ThrowRunMapModel.h"
#include "Scripts/Models/ThrowModel.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace App {

namespace {

namespace Controllers = Assets::Scripts::Controllers;
namespace Models = Assets::Scripts::Models;
namespace Managers = Assets::Scripts::Managers;
namespace Data = Assets::Scripts::Data;
namespace Enum = Assets::Scripts::Enum;
namespace DS = Assets::Scripts::Helpers::DataServices;

// The pursuer's object and its start point both take this value, so the object already stands at
// its start when the scene is built. Change the distance here, not at either use.
constexpr float kPursuerStartZ = -8;

// Makes an empty object that serves only as a marked place and returns its transform, ready to be
// stored in a controller's pointer field.
Engine::Transform& Point(Engine::Scene& scene, Engine::GameObject& parent, const std::string& name, Engine::Vector3 at) {
    auto& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetPosition(at);
    return go.transform();
}

// Builds an animated figure, used for the hero and for the pursuer's model alike. The animator and
// the controller sit on the same object, and the controller is pointed at that animator. `states`
// is stored as a raw pointer and shared by both figures, so its owner must outlive them.
Controllers::TypeAndThrowPlayerController& Model(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                                                 Engine::AnimatorController* states) {
    auto& go = scene.CreateObject(name, &parent);
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.controller = states;
    auto& runner = go.AddComponent<Controllers::TypeAndThrowPlayerController>();
    runner._playerAnimator = &animator;
    return runner;
}

// An item template: a picture of the item, named after it, that the window draws from its sprite table.
Engine::Prefab<Models::ThrowModel> ItemPrefab(Enum::ThrowModeEnum type) {
    // The name is held in a string of its own and captured by value, because the prefab's function
    // can run after this call has returned. A type named X gives objects called "ThrowX" whose
    // sprite is "ModeThrow.X".
    const std::string name(Enum::NameOf(type));
    return Engine::Prefab<Models::ThrowModel>([name](Engine::Scene& s) -> Models::ThrowModel& {
        auto& go = s.CreateObject("Throw" + name);
        auto& picture = go.AddComponent<Engine::SpriteRenderer>();
        picture.sprite.name = "ModeThrow." + name;
        return go.AddComponent<Models::ThrowModel>();
    });
}

}  // namespace

Managers::TypeAndThrowLevelManager& AssembleTypeAndThrow(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy,
                                                         const GameFlowObjects& flow) {
    if (!services.typeAndThrowPreferences)
        services.typeAndThrowPreferences = DS::LoadTypeAndThrowPreferences(services.assetsDir / "TypeAndThrowPreferences.json");
    if (!services.throwObjects) {
        services.throwObjects = std::make_unique<Data::ThrowObjectsSO>();
        for (const auto& [type, name] : Enum::EnumNames<Enum::ThrowModeEnum>::table)
            if (type != Enum::ThrowModeEnum::Default) services.throwObjects->_typeAndThrowDatas.push_back({type, ItemPrefab(type)});
    }
    Engine::LocalizationTable& table = *services.localization;
    if (!table.IsLoaded()) table.LoadTable(Engine::LocalizationTable::kDefaultTableName);
    DS::CheckThrowContent(table, *services.typeAndThrowPreferences, *services.throwObjects, "TypeAndThrowPreferences.json");

    auto& root = scene.CreateObject("TypeAndThrow");
    EnsureHeroControllers(services);
    Engine::AnimatorController* states = services.heroRunnerController.get();

    auto& env = scene.CreateObject("TypeAndThrowEnvironment", &root.transform()).AddComponent<Controllers::TypeAndThrowEnvironmentController>();
    auto& hero = Model(scene, root.transform(), "TypeAndThrowHero", states);
    env._playerModelController = &hero;
    env._startPosTransform = &Point(scene, root, "TypeAndThrowHeroStart", {0, 0, 0});
    env._handPosTransform = &Point(scene, root, "TypeAndThrowHand", {0.4f, 1.2f, 0});
    env._itemSpawnPoint = env._handPosTransform;

    auto& pursuerGo = scene.CreateObject("TypeAndThrowPursuer", &root.transform());
    pursuerGo.transform().SetPosition({0, 0, kPursuerStartZ});
    auto& pursuer = pursuerGo.AddComponent<Controllers::ThrowTypeEnemyController>();
    pursuer._startPoint = &Point(scene, root, "TypeAndThrowPursuerStart", {0, 0, kPursuerStartZ});
    pursuer._enemyModel = &Model(scene, pursuerGo.transform(), "TypeAndThrowPursuerModel", states);
    env._pursuerController = &pursuer;
    // The camera's aim: between the hero and the pursuer's approach, 12 units in front of the camera.
    Point(scene, root, "CameraAim", {kRaceAimBehind, 0, -3});
    auto& pursuers = scene.CreateObject("TypeAndThrowPursuers", &root.transform()).AddComponent<Managers::ThrowRunEnemyManager>();
    pursuers._enemyControllers = {&pursuer};

    auto& mapGo = scene.CreateObject("TypeAndThrowMap", &root.transform());
    auto& map = mapGo.AddComponent<Models::ThrowRunMapModel>();
    map._map = &scene.CreateObject("TypeAndThrowGround", &mapGo.transform());
    {
        // Tiles across the road in the ground's two tones, reaching from in front of the camera to far behind
        // the road; the road itself stays, the hero's track tone.
        constexpr int kTiles = 20;
        constexpr float kTileLength = 4, kFromX = -14, kToX = 60;
        const SceneMaterials& materials = EnsureSceneMaterials(services);
        DressGround(scene, root, materials, 0);
        Piece(scene, &root.transform(), "TypeAndThrowRoad", Engine::PrimitiveShape::Plane, {0, 0.01f, 0}, {0.32f, 1, 12}, materials.heroTrack,
              kTrackOrder);
        auto& tiles = map._map->AddComponent<TileLoop>();
        tiles.anchor = env._startPosTransform;
        tiles.along = {0, 0, 1};
        tiles.period = kTileLength;
        for (int i = 0; i < kTiles; ++i)
            Piece(scene, &map._map->transform(), "Tile", Engine::PrimitiveShape::Plane,
                  {(kFromX + kToX) / 2, 0.005f, (static_cast<float>(i) - kTiles / 2.0f + 0.5f) * kTileLength},
                  {(kToX - kFromX) / 10, 1, kTileLength / 10}, i % 2 == 0 ? materials.ground : materials.groundStripe, kStripeOrder);
    }
    map._direction = {0, 0, -1};
    map._speed = 3;
    env._mapModel = &map;

    auto& textGo = scene.CreateObject("TypeAndThrowText", &root.transform());
    auto& text = textGo.AddComponent<Wordloom::InputSequence>();
    env._keyDashInputSequence = &text;
    env._textLabel = &textGo.AddComponent<Engine::Label>();

    auto& finish = scene.CreateObject("TypeAndThrowFinish", &root.transform()).AddComponent<Controllers::ThrowTypeEndLevelController>();
    finish._finishPlace = &scene.CreateObject("TypeAndThrowFinishPlace", &root.transform());
    finish._finishPlace->SetActive(false);
    finish._placePointTransform = &Point(scene, root, "TypeAndThrowFinishFrom", {0, 0, 30});
    finish._targetPointTransfrom = &Point(scene, root, "TypeAndThrowFinishTo", {0, 0, 4});
    Controllers::PortalBucket portal;
    portal.SetKey(&hero.gameObject());
    portal.Name = hero.gameObject().name;
    portal.Portal = &Point(scene, root, "TypeAndThrowHeroPortal", {0, 0, 4});
    finish.Portals.Content().push_back(portal);
    DS::CheckPortals(finish, {&hero.gameObject()}, "TypeAndThrow scene");

    // The mode stands beside its scene, which it shows only while it is set up: no other round meets its
    // runners, walls or finish, from the first frame on.
    root.SetActive(false);
    auto& mode = scene.CreateObject("TypeAndThrowLevelManager").AddComponent<Managers::TypeAndThrowLevelManager>();
    mode._scene = &root;
    mode._inputTextManager = flow.inputTextManager;
    mode._gameUIPanelController = scene.FindFirst<Controllers::GameUIPanelController>(true);
    mode._environmentController = &env;
    mode._endController = &finish;
    mode._preferencesLibrary = services.typeAndThrowPreferences.get();
    mode._inputSequences = {&text};
    mode._enemyManager = &pursuers;
    mode._audioManager = scene.FindFirst<Managers::AudioManager>(true);
    mode._throwObjectsSO = services.throwObjects.get();
    mode._enemies = {Enum::PersonType::Clown, Enum::PersonType::Grandmother};
    mode._schemes = {static_cast<Enum::ColorScheme>(0)};
    mode._localizationTable = &table;
    // The hero is the player's; the pursuer is the hero the round announces (a clown or a grandmother).
    {
        namespace PoolServices = Assets::Scripts::Helpers::PoolServices;
        auto& receiver = AssembleRunnerHeroes(scene, services, mode, "TypeAndThrow", hero, {});
        PoolServices::ControllerAnimatorPair pair;
        pair._personController = pursuer._enemyModel;
        pair._animatorController = states;
        pair.Property = Enum::SkinProperty::Definite;
        pair.SkinIndex = 0;
        receiver._conditions.push_back(pair);
    }
    economy.receiver->_invokers.emplace_back(&mode);
    economy.achievementManager->_invokers.emplace_back(&mode);
    if (flow.typingUi.paintedKeyboard) flow.typingUi.paintedKeyboard->_invokers.emplace_back(&mode);
    if (flow.typingUi.stripFeed) flow.typingUi.stripFeed->_invokers.emplace_back(&mode);
    // Each round's scene stands apart from the others' and from the screens' stages.
    root.transform().SetPosition(kScenePlaceTypeAndThrow);
    return mode;
}

}  // namespace App
