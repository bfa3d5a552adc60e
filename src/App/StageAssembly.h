#pragma once
// The stage: the hero models and their pool, the lobby with its stands and its simulator, and the name tags'
// rider with the rival name pool and the flags.
//
// Wiring for the other assemblies (all before the scene boots):
//  - a component that asks the hero pool (a receiver of a mode, the shop's preview) appends itself to
//    personPool->_invokers;
//  - a mode whose rounds show name tags appends itself to rider->_invokers and its tags to rider->_nameFields;
//  - the lobby simulator listens to the lobby state (FakeLobby), handed to it by WireStage once the game flow
//    is assembled.

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {
class LobbySimulator;
class PlayerInfoRider;
namespace Helpers::PoolServices {
class PersonPool;
}
}  // namespace Assets::Scripts

namespace App {

struct GameServices;
struct EconomyObjects;
struct GameFlowObjects;

struct StageObjects {
    Assets::Scripts::Helpers::PoolServices::PersonPool* personPool = nullptr;
    Engine::Transform* heroHolder = nullptr;  // every hero model waits here, inactive
    Assets::Scripts::LobbySimulator* lobby = nullptr;
    Engine::Transform* lobbyStage = nullptr;  // the lobby's place in the world, for the camera to aim at
    Assets::Scripts::PlayerInfoRider* rider = nullptr;
};

// Reads NamePool.json, CountryFlags.json and HeroLooks.json into `services` (a malformed file throws
// Engine::FatalError naming it) and builds the stage. Needs the lobby panel (AssemblePanels).
StageObjects AssembleStage(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy);
// Wires the stage to the states of the game flow: the lobby simulator to the lobby state.
void WireStage(const StageObjects& stage, const GameFlowObjects& flow);

// HeroesAssembly.cpp: one model per hero of HeroLooks.json under one holder, and the pool that hands them out.
StageObjects AssembleHeroes(Engine::Scene& scene, GameServices& services);
// LobbyAssembly.cpp: the lobby's stands, counters and simulator; the rider of the name tags.
void AssembleLobby(Engine::Scene& scene, GameServices& services, const EconomyObjects& economy, StageObjects& stage);

}  // namespace App
