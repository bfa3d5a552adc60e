/*
 * Builds the game modes and the parts their runners share. AssembleModes first makes the physics
 * world and the hero controllers, then has each mode assembled and collects the managers.
 * AssembleRunnerHeroes and AssembleNameTags tie one mode's events to the heroes and the tags of
 * its runners. The tags all register with a single PlayerInfoRider, which AssembleLobby creates,
 * so the lobby has to be assembled before any mode's tags.
 */
#include "App/ModesAssembly.h"

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "App/RoundShown.h"
#include "App/StageAssembly.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/UI/Label.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"
#include "Scripts/PlayerInfoRider.h"
#include "Scripts/Helpers/PoolServices/ControllablePersonReceiver.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TowerTypeLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeAndThrowLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"

namespace App {

PhysicsHost::PhysicsHost(Engine::Scene& scene) : world_(std::make_unique<Engine::PhysicsWorld>(scene)) {}

// Defined here because destroying the unique_ptr needs the complete PhysicsWorld type.
PhysicsHost::~PhysicsHost() = default;

// The world goes when the component is destroyed, ahead of the destructor, so nothing that was
// given it, such as the obstacle run, may use it afterwards.
void PhysicsHost::OnDestroy() { world_.reset(); }

namespace {
constexpr Engine::Vector3 kNameTagOffset{0, 2.4f, 0};  // above a runner's hero
constexpr float kNameTagFontSize = 24;
}  // namespace

// Makes one receiver for the mode, with a condition for the player's hero first and then one for
// each rival that is not null: three rivals, one of them null, give three conditions. The receiver
// listens to the mode for both its invoking and its closing event.
Assets::Scripts::Helpers::PoolServices::ControllablePersonReceiver& AssembleRunnerHeroes(Engine::Scene& scene, GameServices& services, Engine::Component& mode, const std::string& name,
                          Assets::Scripts::Controllers::PlayerModelController& hero,
                          const std::vector<Assets::Scripts::Controllers::PlayerModelController*>& rivals) {
    namespace PoolServices = Assets::Scripts::Helpers::PoolServices;
    namespace Enum = Assets::Scripts::Enum;
    auto& receiver = scene.CreateObject(name + "Heroes").AddComponent<PoolServices::ControllablePersonReceiver>();
    receiver._invokers = {&mode};
    receiver._invokingEvents = {Enum::LevelManagerEvents::OnSetupStateLoaded};
    receiver._closingEvents = {Enum::LevelManagerEvents::OnCloseStateLoaded};
    auto slot = [&](Assets::Scripts::Controllers::PlayerModelController& runner, Enum::SkinProperty rule) {
        PoolServices::ControllerAnimatorPair pair;
        pair._personController = &runner;
        // The pointer is read now and services keeps ownership, so the controllers must be made
        // before this runs; AssembleModes calls EnsureHeroControllers ahead of the modes for that
        // reason.
        pair._animatorController = services.heroRunnerController.get();
        pair.Property = rule;
        receiver._conditions.push_back(pair);
    };
    slot(hero, Enum::SkinProperty::Actual);
    for (auto* rival : rivals)
        if (rival) slot(*rival, Enum::SkinProperty::Random);
    return receiver;
}

// The tag is a child of the given transform, so it moves with the runner or stand without any code
// of its own. Its label and flag are registered with the rider, and the tag object is returned so
// that the caller can hand it to a RoundShown.
Engine::GameObject& AddNameTag(Engine::Scene& scene, Engine::Transform& over, const std::string& name,
                               Assets::Scripts::PlayerInfoRider& rider, bool isPlayer) {
    auto& tagObject = scene.CreateObject(name + "NameTag", &over);
    tagObject.transform().SetLocalPosition(kNameTagOffset);
    auto& label = tagObject.AddComponent<Engine::Label>();
    label.fontSize = kNameTagFontSize;
    label.nameTag = true;
    auto& flagObject = scene.CreateObject("Flag", &tagObject.transform());
    flagObject.transform().SetLocalPosition({-0.8f, 0, 0});  // left of the name
    auto& flag = flagObject.AddComponent<Engine::SpriteRenderer>();
    flag.size = {0.5f, 0.35f};
    rider._nameFields.push_back({&flag, nullptr, &label, isPlayer});
    return tagObject;
}

void AssembleNameTags(Engine::Scene& scene, Engine::Component& mode, const std::string& name,
                      Assets::Scripts::Controllers::PlayerModelController& hero,
                      const std::vector<Assets::Scripts::Controllers::PlayerModelController*>& rivals) {
    auto* rider = scene.FindFirst<Assets::Scripts::PlayerInfoRider>(true);
    // Without a rider nothing would fill the tags, so none are made.
    if (!rider) return;
    // The rider is shared, so the mode is appended to its invokers; assigning the list, as is done
    // for this mode's own RoundShown below, would cut off the modes added earlier.
    rider->_invokers.emplace_back(&mode);
    // The tags show while their own round runs, and not over the panels and menus after it.
    auto& shown = scene.CreateObject(name + "NameTags").AddComponent<RoundShown>();
    shown._invokers = {&mode};
    // The player's tag is the only one flagged as the player's. Four rivals that are not null make
    // five tags in all, shown and hidden together.
    shown._objects.push_back(&AddNameTag(scene, hero.transform(), name, *rider, true));
    for (auto* rival : rivals)
        if (rival) shown._objects.push_back(&AddNameTag(scene, rival->transform(), name, *rider, false));
}

std::vector<Assets::Scripts::Managers::BaseMechanicManager*> AssembleModes(Engine::Scene& scene, GameServices& services,
                                                                           const EconomyObjects& economy,
                                                                           const PanelsObjects& /*panels*/,
                                                                           const GameFlowObjects& flow) {
    // Made before the modes because the obstacle run takes the world as an argument.
    auto& physics = scene.CreateObject("Physics").AddComponent<PhysicsHost>(scene);
    // Both races animate their runners with the heroes' runner controller (the pooled models come with it).
    EnsureHeroControllers(services);
    // The managers are returned in the order of the calls below, as pointers the caller does not
    // own.
    std::vector<Assets::Scripts::Managers::BaseMechanicManager*> modes;
    modes.push_back(&AssembleKeyDash(scene, services, economy, flow));
    modes.push_back(&AssembleObstacleRun(scene, services, economy, flow, physics.World()));
    modes.push_back(&AssembleTypeAndThrow(scene, services, economy, flow));
    modes.push_back(&AssembleTowerType(scene, services, economy, flow));
    return modes;
}

}  // namespace App
