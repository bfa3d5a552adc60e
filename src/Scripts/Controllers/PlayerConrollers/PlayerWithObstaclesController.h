#pragma once
// The runner of the obstacle run, for the hero and for the rivals. Every frame while its side plays
// (DoMove) it runs along x (only while its animation is in a moving or idle state), announces OnUnitMoved and
// probes 1 unit ahead for a wall of its own lane: the first time the probe meets a wall the runner jumps 3
// units back and falls ("FallDown"); while punching (IsBreaking) it passes into the wall it breaks.

#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Assets::Scripts::Controllers {

class PlayerWithObstaclesController : public PlayerModelController {
public:
    // Authored
    Engine::LayerMask _layerMask = 0;  // the layers the wall probe sees

    bool IsBreaking = false;  // punching a wall, which it then ignores

    void SetActivePlayer(Engine::Transform& startPos) override { PlayerModelController::SetActivePlayer(startPos); }
    using PlayerModelController::SetActivePlayer;
    void DoMove() override;
    // "FallFlat".
    void DoFinishMove() override;
    // "Punch", and the wall ahead is ignored until OnPunched(false).
    void DoPunch();
    void OnPunched(bool isPunched) { IsBreaking = isPunched; }

    [[nodiscard]] bool IsFalledDown() const { return _isFalledDown; }

private:
    void Probe();

    static const int _moveBlendHash;
    static const int _fallDown;
    static const int _victoryTriggerHash;  // no operation fires it
    static const int _fallFlatHash;
    Engine::RaycastHit raycastHits;
    bool _isFalledDown = false;
};

}  // namespace Assets::Scripts::Controllers
