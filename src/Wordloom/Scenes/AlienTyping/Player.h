#pragma once
// The player of the alien sample game and the path it walks.
//
//   Player      health, hits taken and the laser gun; damage plays the hit animation and a hurt sound.
//   PlayerPath  drives the walk (a PathAnimation on the player's object): at each "SectionReached" event the
//               walk stops and the next section of enemies begins, resuming the walk once they are dead; the
//               "PathCompleted" event raises OnCompletion. Sections before `_startSection` are walked past.
//
// Player::Instance is the player of the running scene, set when it wakes and cleared when it is destroyed.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Engine {
class Animator;
class PathAnimation;
}  // namespace Engine

namespace Wordloom::AlienTyping {

class CreatureSound;
class EnemySection;
class LaserGun;

class Player final : public Engine::Component {
public:
    // Authored
    Engine::Animator* _animator = nullptr;
    class LaserGun* _gun = nullptr;
    int _health = 10;
    CreatureSound* _sound = nullptr;

    Action<float> OnHealthChanged;  // the new health

    static Player* Instance;

    [[nodiscard]] int Health() const { return _health; }
    [[nodiscard]] class LaserGun* LaserGun() const { return _gun; }
    [[nodiscard]] int HitsTaken() const { return hitsTaken_; }

    // One more hit taken, `amount` less health, OnHealthChanged, the "OnHit" trigger and a hurt sound.
    void TakeDamage(int amount);
    // The walking look ("IsWalking").
    void SetWalk(bool walking);

    void Awake() override;
    void OnDestroy() override;

private:
    int hitsTaken_ = 0;
};

class PlayerPath final : public Engine::Component {
public:
    // Authored
    Engine::PathAnimation* _animator = nullptr;
    int _startSection = 0;
    std::vector<EnemySection*> _sections;

    Action<> OnCompletion;

    [[nodiscard]] int SectionIndex() const { return _sectionIndex; }

    // Path events.
    void SectionReached();
    void PathCompleted();

    void Awake() override;
    void Start() override;

private:
    // 1: walk on (the player walks, the path plays); 0: stand still.
    void SetWalkSpeed(float speed);
    void ContinuePath();

    int _sectionIndex = 0;
    Engine::Subscription events_;
};

}  // namespace Wordloom::AlienTyping
