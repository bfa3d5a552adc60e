#pragma once
// The tower mode's scene: a tower of one block per character with the hero on top. Each accepted character
// makes the hero jump 1 unit above the top block (_jumpUpDuration), smash it, and land on the next one
// (_jumpDownDuration), announcing OnObstacleDestroyed. Characters faster than a jump start overlapping jumps;
// each rise still removes exactly one block. After the last block the hero lands on the tower's base and
// nothing more is announced (the round completes at that moment).

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerTowerTypeController.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Engine {
class Transform;
}

namespace Assets::Scripts::Models {
class ObstacleModel;
}

namespace Assets::Scripts::Controllers {

class TowerTypeEnvironmentController : public EnvironmentController,
                                       public Corvel::EventSystems::Publisher<Enum::MechanicsEvents> {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::MechanicsEvents>;

    // Authored
    Models::ObstacleModel* _towerModel = nullptr;
    PlayerTowerTypeController* _playerModelController = nullptr;
    Engine::Transform* _startTransfromPoint = nullptr;
    float _jumpUpDuration = 0.2f;    // seconds
    float _jumpDownDuration = 0.2f;  // seconds
    bool _isDescent = false;         // the next character skips the rise; cleared after every landing

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool /*isEnable*/) override {}
    [[nodiscard]] std::vector<Markable*> GetElements() override { return {}; }

    // Stacks `length` blocks and moves the hero's start to the top block.
    Models::ObstacleModel* SetTower(int length);
    void OnBlockDone();
    void DoFall();
    void DoFinishMove();

private:
    // The height the hero stands at: the top block, or the tower's base once none is left.
    [[nodiscard]] float TopY() const;
};

}  // namespace Assets::Scripts::Controllers
