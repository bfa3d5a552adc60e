#pragma once
// The battle-royale and typewriter scenes, left without a mode: no state drives them. A stickman of the
// battle royale stands on its stand until it is kicked, then falls under physics and disappears 3 s later.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/PlayerModelController.h"

namespace Engine {
class GameObject;
class Label;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}

namespace Assets::Scripts::Models {

class BattleRoyaleEnemyModel : public Engine::Component {
public:
    static constexpr double kFallSeconds = 3.0;

    // Authored
    Engine::Rigidbody* _enemyRigidbody = nullptr;
    Engine::Transform* _stickmanDefaultPosTransform = nullptr;
    Engine::GameObject* _stickmanStandObject = nullptr;

    [[nodiscard]] bool IsAlive() const { return _isAlive; }
    // Stops a running fall; alive when enabled: on its stand, kinematic, at its default position.
    void EnableModel(bool isEnable);
    // Only an alive stickman falls.
    void KillStickMan();

private:
    Engine::Routine KillCor();

    bool _isAlive = false;
    Engine::RoutineHandle _killCor;
};

}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers {

class PlayerBattleRoyalController : public PlayerModelController {
public:
    void DoMove() override {}
    void DoKill() {}
};

class PlayerTypeWritterController : public PlayerModelController {
public:
    void DoMove() override {}
};

class BattleRoyaleEnvironmentController : public EnvironmentController {
public:
    // Authored
    PlayerModelController* _playerModelController = nullptr;
    Wordloom::InputSequence* _keyDashInputSequence = nullptr;
    Engine::Transform* _startPosTransform = nullptr;
    Engine::Label* _textLabel = nullptr;
    std::vector<Models::BattleRoyaleEnemyModel*> _battleRoyaleEnemyModels;
    Engine::GameObject* _playerStandModel = nullptr;

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override { return {}; }

    void KickAllEnemies();
    // `count` times, the first alive stickman in list order falls; stops once none is alive.
    void KickEnemies(int count);
};

class TypeWritterEnvironmentController : public EnvironmentController {
public:
    // Authored
    PlayerModelController* _playerModelController = nullptr;
    Wordloom::InputSequence* _keyDashInputSequence = nullptr;
    Engine::Transform* _startPosTransform = nullptr;
    Engine::Label* _textLabel = nullptr;
    Engine::GameObject* _map = nullptr;

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override { return {}; }
};

}  // namespace Assets::Scripts::Controllers
