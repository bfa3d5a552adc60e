#pragma once
// The runner base of every typing mode: the hero and the rivals. A runner moves along the world x axis by the
// velocity of its rigid body, which each step sets from the speed rule below, and announces its own events
// (OnUnitMoved) on its IMarkable publisher for the race displays.
//
// Step rule (DoMove): the speed is first raised to _minSpeed, then, while below _maxSpeed, 1 is added; the
// velocity becomes (_speed * 0.99, 0, 0).

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Scripts/Controllers/Markable.h"
#include "Scripts/Enum/UnitType.h"

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Assets::Scripts::Controllers {

class PlayerModelController : public Engine::Component, public Corvel::EventSystems::PublisherOf<Markable> {
public:
    using Announcer = Corvel::EventSystems::PublisherOf<Markable>;

    // Authored
    Engine::Rigidbody* _playerRigidbody = nullptr;      // moved by setting its velocity
    Engine::Animator* _playerAnimator = nullptr;        // the runner's animations
    Engine::Transform* _startPlayerTransformPos = nullptr;  // start point of SetActivePlayer()
    float _forceValue = 5;   // no operation reads it
    float _maxSpeed = 3.5f;
    float _minSpeed = 3.5f;
    float _speed = 3.5f;

    [[nodiscard]] Engine::Vector3 GetPosition() const override;
    [[nodiscard]] Enum::UnitType Type() const override { return _type; }
    void SetType(Enum::UnitType type) override { _type = type; }

    // Moves the runner to its start point (or to `startPos`), at rest, and activates its object.
    virtual void SetActivePlayer();
    virtual void SetActivePlayer(Engine::Transform& startPos);
    virtual void DoMove();
    virtual void DoFinishMove() {}

    void SetMaxSpeed(float speed) { _maxSpeed = speed; }

    // The rigid body's velocity; without a body, what the last step asked for.
    [[nodiscard]] Engine::Vector3 Velocity() const;
    void SetVelocity(Engine::Vector3 velocity);

protected:
    // Raises the speed to the lower bound, then by 1 while below the upper bound.
    void ApplySpeedRule();
    void Announce(Enum::LevelManagerEvents event);

    Enum::UnitType _type = Enum::UnitType::Player;

private:
    Engine::Vector3 _velocity;  // what the last step asked for, for a runner without a body
};

}  // namespace Assets::Scripts::Controllers
