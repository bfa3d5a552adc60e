#pragma once
// The typing modes of the shipped scene, one assembly file each (KeyDashAssembly.cpp,
// ObstacleRunAssembly.cpp), and what they share: the scene's physics world and the hand-over to the game
// flow (AssembleModes in GameFlowAssembly.h).

#include <memory>
#include <string>
#include <vector>

#include "Engine/Component.h"

namespace Engine {
class GameObject;
class PhysicsWorld;
class Scene;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {
class PlayerInfoRider;
}

namespace Assets::Scripts::Controllers {
class PlayerModelController;
}

namespace Assets::Scripts::Helpers::PoolServices {
class ControllablePersonReceiver;
}

namespace Assets::Scripts::Managers {
class KeyDashLevelManager;
class TypeAndThrowLevelManager;
class TowerTypeLevelManager;
class TypeWithObstaclesLevelManager;
}

namespace App {

struct GameServices;
struct EconomyObjects;
struct PanelsObjects;
struct GameFlowObjects;

// Keeps the scene's physics world and ends it with the scene: the world must go before its scene, and an
// object of the scene is torn down with it.
class PhysicsHost final : public Engine::Component {
public:
    explicit PhysicsHost(Engine::Scene& scene);
    ~PhysicsHost() override;
    [[nodiscard]] Engine::PhysicsWorld& World() const { return *world_; }
    void OnDestroy() override;

private:
    std::unique_ptr<Engine::PhysicsWorld> world_;
};

// The heroes of a race's runners: a receiver that, on the mode's set-up announcement, fills the hero's runner
// with the player's chosen hero and each rival's with a random free hero of the pool, all animated by the
// heroes' runner controller, and gives every hero back to the pool when the mode closes. The receiver reaches
// the pool through WireStage (StageAssembly.h). A runner left without a hero keeps its own animator. Returns
// the receiver, for a mode that dresses more models (the pursuer of type-and-throw).
Assets::Scripts::Helpers::PoolServices::ControllablePersonReceiver& AssembleRunnerHeroes(Engine::Scene& scene, GameServices& services, Engine::Component& mode, const std::string& name,
                          Assets::Scripts::Controllers::PlayerModelController& hero,
                          const std::vector<Assets::Scripts::Controllers::PlayerModelController*>& rivals);

// A name tag above the hero at `over`, filled by the rider (the player's own when `isPlayer`); its object.
Engine::GameObject& AddNameTag(Engine::Scene& scene, Engine::Transform& over, const std::string& name,
                               Assets::Scripts::PlayerInfoRider& rider, bool isPlayer);

// The name tags above a race's runners: the player's name and flag over the hero, a random name and flag over
// each rival, refilled by the stage's rider (PlayerInfoRider) at every set-up announcement of the mode.
// Nothing without a rider in the scene.
void AssembleNameTags(Engine::Scene& scene, Engine::Component& mode, const std::string& name,
                      Assets::Scripts::Controllers::PlayerModelController& hero,
                      const std::vector<Assets::Scripts::Controllers::PlayerModelController*>& rivals);

// The KeyDash race: the hero's lane and two rivals' lanes, the finish across all three, and the mode. Reads
// assets/KeyDashPreferences.json and checks the race's texts, rows and portals (Engine::FatalError naming the
// file and entry).
Assets::Scripts::Managers::KeyDashLevelManager& AssembleKeyDash(Engine::Scene& scene, GameServices& services,
                                                               const EconomyObjects& economy, const GameFlowObjects& flow);

// The obstacle run: the hero's lane and two rivals' lanes of four word walls each, the finish place, and the
// mode. Reads assets/ObstacleRunPreferences.json and checks the walls' texts, rows and portals.
Assets::Scripts::Managers::TypeWithObstaclesLevelManager& AssembleObstacleRun(Engine::Scene& scene, GameServices& services,
                                                                             const EconomyObjects& economy,
                                                                             const GameFlowObjects& flow,
                                                                             Engine::PhysicsWorld& physics);

// Type-and-throw: the hero, the pursuer, the scrolling ground, an item template per item and the mode. Reads
// assets/TypeAndThrowPreferences.json and checks every level's items and texts.
Assets::Scripts::Managers::TypeAndThrowLevelManager& AssembleTypeAndThrow(Engine::Scene& scene, GameServices& services,
                                                                         const EconomyObjects& economy,
                                                                         const GameFlowObjects& flow);

// The tower: the tower of blocks, the hero on top, the letter bubbles (a pool at least as long as the
// longest tower text, checked) and the mode.
Assets::Scripts::Managers::TowerTypeLevelManager& AssembleTowerType(Engine::Scene& scene, GameServices& services,
                                                                   const EconomyObjects& economy, const GameFlowObjects& flow);

}  // namespace App
