#pragma once
// The scene of the type-and-throw mode: scrolls the map while the level runs, places the hero and the
// pursuer, and performs a throw.
//
// Throw (DoThrow): a copy of the item template appears at the spawn point; the hero hops in place (1 s) and
// plays "Jump"; the item flies to the pursuer in 0.5 s (linear) spinning a full turn; on arrival
// EnemyPunchAction is raised, OnEnemyPushed announced, and the item bounces off the pursuer, which is hit
// (knocked back to its start in 1 s, then a new approach).

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Signal.h"
#include "Scripts/Controllers/EnemyControlers/ThrowTypeEnemyController.h"
#include "Scripts/Controllers/EnvironmentControllers/EnvironmentController.h"
#include "Scripts/Controllers/PlayerConrollers/TypeAndThrowPlayerController.h"
#include "Scripts/Enum/MechanicsEvents.h"

namespace Engine {
class Label;
class Transform;
template <class T>
class Prefab;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}

namespace Assets::Scripts::Models {
class ThrowModel;
class ThrowRunMapModel;
}  // namespace Assets::Scripts::Models

namespace Assets::Scripts::Controllers {

class TypeAndThrowEnvironmentController : public EnvironmentController,
                                          public Corvel::EventSystems::Publisher<Enum::MechanicsEvents> {
public:
    using Announcer = Corvel::EventSystems::Publisher<Enum::MechanicsEvents>;

    Engine::Signal<> EnemyPunchAction;  // a thrown item reached the pursuer

    // Authored
    TypeAndThrowPlayerController* _playerModelController = nullptr;
    ThrowTypeEnemyController* _pursuerController = nullptr;
    Wordloom::InputSequence* _keyDashInputSequence = nullptr;
    Engine::Transform* _startPosTransform = nullptr;
    Engine::Label* _textLabel = nullptr;
    Engine::Transform* _handPosTransform = nullptr;
    Models::ThrowRunMapModel* _mapModel = nullptr;
    Engine::Transform* _itemSpawnPoint = nullptr;

    void EnableLevelEnviroment(bool isEnable) override;
    void EnableText(bool isEnable) override;
    [[nodiscard]] std::vector<Markable*> GetElements() override { return {}; }

    [[nodiscard]] TypeAndThrowPlayerController* PlayerModel() const { return _playerModelController; }
    void DoMapMove();
    // Throws a copy of `itemTemplate` at the pursuer; returns the copy.
    Models::ThrowModel& DoThrow(const Engine::Prefab<Models::ThrowModel>& itemTemplate);
    void SetMovement(bool isMoving) { _isGamePlaying = isMoving; }
    [[nodiscard]] bool IsMoving() const { return _isGamePlaying; }
    void DoFinishMove();
    void DoFall();
    void OnRecievedAttack(Models::ThrowModel& item);

    void Update() override;
    void OnDestroy() override { _attackDone.Reset(); }

private:
    bool _isGamePlaying = false;  // the map scrolls
    Engine::Subscription _attackDone;
};

}  // namespace Assets::Scripts::Controllers
