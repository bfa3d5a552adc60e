#include "App/ModesAssembly.h"

#include "App/GameFlowAssembly.h"
#include "App/GameServices.h"
#include "Engine/GameObject.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene.h"
#include "Scripts/Managers/LevelManagers/KeyDashLevelManager.h"
#include "Scripts/Managers/LevelManagers/TypeWithObstaclesLevelManager.h"

namespace App {

PhysicsHost::PhysicsHost(Engine::Scene& scene) : world_(std::make_unique<Engine::PhysicsWorld>(scene)) {}

PhysicsHost::~PhysicsHost() = default;

void PhysicsHost::OnDestroy() { world_.reset(); }

namespace {
// The runners' animation states: a run blend, the finishing fall, the obstacle run's punch and bounce.
std::unique_ptr<Engine::AnimatorController> RunnerStates() {
    using Condition = Engine::AnimatorTransition::Condition;
    auto states = std::make_unique<Engine::AnimatorController>();
    states->states = {{"Move Blend Tree", 1.0f, true, "run"},
                      {"Punch", 0.5f, false, "punch"},
                      {"Fall Down", 0.6f, false, "fall"},
                      {"Fall Flat", 1.0f, false, "fall"},
                      {"Victory", 1.0f, true, "jump"}};
    states->transitions = {{"", "Punch", Condition::Trigger, "Punch"},
                           {"", "Fall Down", Condition::Trigger, "FallDown"},
                           {"", "Fall Flat", Condition::Trigger, "FallFlat"},
                           {"", "Victory", Condition::Trigger, "Victory"},
                           {"Punch", "Move Blend Tree", Condition::ExitTime, ""},
                           {"Fall Down", "Move Blend Tree", Condition::ExitTime, ""}};
    return states;
}
}  // namespace

std::vector<Assets::Scripts::Managers::BaseMechanicManager*> AssembleModes(Engine::Scene& scene, GameServices& services,
                                                                           const EconomyObjects& economy,
                                                                           const PanelsObjects& /*panels*/,
                                                                           const GameFlowObjects& flow) {
    auto& physics = scene.CreateObject("Physics").AddComponent<PhysicsHost>(scene);
    if (!services.runnerStates) services.runnerStates = RunnerStates();
    std::vector<Assets::Scripts::Managers::BaseMechanicManager*> modes;
    modes.push_back(&AssembleKeyDash(scene, services, economy, flow));
    modes.push_back(&AssembleObstacleRun(scene, services, economy, flow, physics.World()));
    return modes;
}

}  // namespace App
