#pragma once
// The stage: the hero models and their pool, the lobby with its stands and its simulator, and the name tags'
// rider with the rival name pool and the flags.
//
// Wiring for the other assemblies (all before the scene boots):
//  - a component that asks the hero pool (a receiver of a mode, the shop's preview) appends itself to
//    personPool->_invokers;
//  - a mode whose rounds show name tags appends itself to rider->_invokers and its tags to rider->_nameFields;
//  - the lobby simulator listens to the lobby state (FakeLobby), handed to it by WireStage once the game flow
//    is assembled;
//  - a mode's ControllablePersonReceiver (its runners' heroes) needs nothing more: WireStage hands every such
//    receiver of the scene to the pool, so the modes' assemblies need not know the stage.
//  - the heroes of the main menu and of the between-rounds screen stand at menuStage and transitionStage;
//    WireStage points their receivers at those states and gives the transition state its hero.

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {
class LobbySimulator;
namespace Controllers {
class MainMenuPlayerController;
class TransitionPlayerController;
}  // namespace Controllers
class PlayerInfoRider;
namespace Helpers::PoolServices {
class PersonPool;
class ControllablePersonReceiver;
}  // namespace Helpers::PoolServices
namespace Helpers::ObjectServices {
class ObjectMover;
}
}  // namespace Assets::Scripts

namespace App {
class RoundShown;

struct GameServices;
struct EconomyObjects;
struct GameFlowObjects;

struct StageObjects {
    Assets::Scripts::Helpers::PoolServices::PersonPool* personPool = nullptr;
    Engine::Transform* heroHolder = nullptr;  // every hero model waits here, inactive
    Assets::Scripts::LobbySimulator* lobby = nullptr;
    Engine::Transform* lobbyStage = nullptr;  // where the camera aims while the lobby is open
    RoundShown* lobbyTags = nullptr;          // the lobby's name tags, shown while it is open
    Assets::Scripts::PlayerInfoRider* rider = nullptr;

    // The chosen hero on the main menu and between rounds, each filled by its receiver.
    Engine::Transform* menuStage = nullptr;
    Assets::Scripts::Controllers::MainMenuPlayerController* menuHero = nullptr;
    Assets::Scripts::Helpers::PoolServices::ControllablePersonReceiver* menuReceiver = nullptr;
    Engine::Transform* transitionStage = nullptr;
    Assets::Scripts::Controllers::TransitionPlayerController* transitionHero = nullptr;
    Assets::Scripts::Helpers::PoolServices::ControllablePersonReceiver* transitionReceiver = nullptr;
    // Brings the between-rounds hero down from the sky onto its spot as the transition starts.
    Assets::Scripts::Helpers::ObjectServices::ObjectMover* transitionEntrance = nullptr;
};

// The heroes' animation controllers (services.heroStandController, services.heroRunnerController), built
// once: a standing hero rests in "Idle", a runner of either race mode in "Move Blend Tree"; both have a state
// and a trigger for every move the modes and screens ask for. Controllers already set (a test's) are kept.
void EnsureHeroControllers(GameServices& services);

// Reads NamePool.json, CountryFlags.json and HeroLooks.json into `services` (a malformed file throws
// Engine::FatalError naming it) and builds the stage. Needs the lobby panel (AssemblePanels).
StageObjects AssembleStage(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy);
// Wires the stage to the states of the game flow: the lobby simulator to the lobby state, the menu and
// transition heroes to their states, and every controller receiver of the scene to the hero pool.
void WireStage(const StageObjects& stage, const GameFlowObjects& flow);

// HeroesAssembly.cpp: one model per hero of HeroLooks.json under one holder, the pool that hands them out,
// and the menu and transition heroes with their receivers.
StageObjects AssembleHeroes(Engine::Scene& scene, GameServices& services);
// LobbyAssembly.cpp: the lobby's stands, counters and simulator; the rider of the name tags.
void AssembleLobby(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy, StageObjects& stage);

}  // namespace App
