#pragma once
// The enemies of the alien sample game and the sections of the path that bring them to life.
//
//   Enemy         idle (disabled) until its section begins. Then, every frame: it gets its typing label the
//                 first time it sees the player (a ray from its centre to the player's chest hits the player
//                 first), walks after the player, and attacks whenever it stands at the player and
//                 `_attackRate` seconds of game time have passed since its last attack (the clock starts at
//                 0 with the level). The attack animation's "RegisterAttackHit" event deals the damage. Each
//                 correct character of its label fires the player's laser at it; the completed label kills
//                 it: OnDeath, the corpse at its centre, its object destroyed.
//   EnemySection  the enemies below it; Begin enables them and calls back `_completionDelay` seconds (game
//                 time) after the last one died, or at once when there are none.

#include <functional>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Signal.h"
#include "Wordloom/Scripts/Util/Action.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class NavigationAgent;
class Transform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}  // namespace Wordloom

namespace Wordloom::AlienTyping {

class Enemy final : public Engine::Component {
public:
    // Below this squared speed an agent counts as standing.
    static constexpr float kStandingSqrSpeed = 9.9999994e-11f;

    // Authored
    Engine::Animator* _animator = nullptr;
    Engine::Prefab<Engine::Transform> _remains;  // the corpse
    float _attackRate = 5;                       // seconds between attacks
    int _attackStrength = 1;
    Engine::Transform* _sequenceAnchor = nullptr;  // what the label follows
    int _sequenceDifficulty = 1;                   // words of the label, 0 to 10

    Action<Enemy&> OnDeath;

    [[nodiscard]] bool HasBeenDiscovered() const { return _hasBeenDiscovered; }
    [[nodiscard]] InputSequence* Label() const;
    // Its position raised by half the agent's height.
    [[nodiscard]] Engine::Vector3 Centre() const;
    // Whether a ray from the centre towards the player's chest (one unit above its position) hits an object
    // tagged "Player" first. False without a player or a physics world.
    [[nodiscard]] bool CanSeePlayer() const;

    // Animation events.
    void RegisterAttackHit();
    // Plays `clip` on the enemy's own source unless that source is playing already.
    void PlaySound(const Engine::AudioClip* clip);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Discover();
    void Move();
    void Attack();
    void HandleLabelAccepted(InputSequence& label);
    void HandleLabelCompleted(InputSequence& label);
    void Die();

    Engine::NavigationAgent* _agent = nullptr;
    Engine::AudioSource* _audioSource = nullptr;
    bool _hasBeenDiscovered = false;
    float _lastAttackTime = 0;
    bool dead_ = false;
    Engine::Ref<InputSequence> label_;
    Engine::Subscription animationEvents_;
};

class EnemySection final : public Engine::Component {
public:
    // Authored
    float _completionDelay = 1;  // seconds

    // Wakes the enemies below this section and calls `onCompleted` once they are all dead.
    void Begin(std::function<void()> onCompleted);
    [[nodiscard]] int EnemiesDownCount() const { return _enemiesDownCount; }
    [[nodiscard]] std::size_t EnemyCount() const { return _enemies.size(); }

    void OnDestroy() override;

private:
    void HandleEnemyDeath(Enemy& enemy);
    Engine::Routine CompleteLater(float seconds);

    std::function<void()> _onSectionCompleted;
    std::vector<Engine::Ref<Enemy>> _enemies;
    int _enemiesDownCount = 0;
};

}  // namespace Wordloom::AlienTyping
