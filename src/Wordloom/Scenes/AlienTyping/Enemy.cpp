/*
 * Runs an enemy from waking to death, and counts the deaths of a group. Enemies disable themselves
 * in Awake, so a section has to enable them before their per-frame work of discovering, moving and
 * attacking starts. Discovery links an enemy to a typing label, whose events then drive the laser
 * shots and the death. A death is reported through OnDeath to the section, which starts its
 * delayed callback once its count matches the number of enemies it collected.
 */
#include "Wordloom/Scenes/AlienTyping/Enemy.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene.h"
#include "Wordloom/Scenes/AlienTyping/AlienGameManager.h"
#include "Wordloom/Scenes/AlienTyping/Effects.h"
#include "Wordloom/Scenes/AlienTyping/Player.h"
#include "Wordloom/Scripts/Text/InputSequence.h"

namespace Wordloom::AlienTyping {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr float kChestHeight = 1;  // world units above the player's position that the enemies look at
}  // namespace

// --- Enemy -------------------------------------------------------------------------------------------------

void Enemy::Awake() {
    _agent = gameObject().GetComponent<Engine::NavigationAgent>();
    _audioSource = gameObject().GetComponent<Engine::AudioSource>();
    if (_animator)
        animationEvents_ = _animator->Events().Connect([this](const std::string& function) {
            if (function == "RegisterAttackHit") RegisterAttackHit();
        });
    // Nothing happens until the section begins.
    SetEnabled(false);
    _hasBeenDiscovered = false;
}

// The label can outlive the enemy, and its actions hold this object as a plain pointer, so both
// handlers have to go before the enemy does.
void Enemy::OnDestroy() {
    if (InputSequence* label = label_.GetUnlessFreed()) {
        label->OnInputAcceptedAction.RemoveAll(this);
        label->OnCompletedAction.RemoveAll(this);
    }
}

InputSequence* Enemy::Label() const { return label_.Get(); }

Engine::Vector3 Enemy::Centre() const {
    const float half = _agent ? _agent->height / 2 : 0.0f;
    return transform().position() + Engine::Vector3::Up() * half;
}

bool Enemy::CanSeePlayer() const {
    Player* player = Player::Instance;
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::Of(scene());
    if (!player || !world) return false;
    const Engine::Vector3 from = Centre();
    const Engine::Vector3 to = player->transform().position() + Engine::Vector3::Up() * kChestHeight;
    Engine::RaycastHit hit;
    if (!world->Raycast(Engine::Ray(from, to - from), hit)) return false;
    // The first thing hit decides: a wall or another enemy in between has a different tag and
    // blocks the view.
    return hit.gameObject().tag == kPlayerTag;
}

void Enemy::Update() {
    Discover();
    Move();
    Attack();
}

void Enemy::Discover() {
    // The flag is tested first, so the raycast is no longer made once the player has been seen.
    if (_hasBeenDiscovered || !CanSeePlayer()) return;
    // Set before the label is requested, so there is one attempt per enemy: if no label comes
    // back, later frames do not ask again.
    _hasBeenDiscovered = true;
    AlienGameManager* manager = AlienGameManager::Instance;
    InputSequence* label = manager ? manager->CreateSequence(_sequenceAnchor, _sequenceDifficulty) : nullptr;
    if (!label) return;
    label->OnInputAcceptedAction.Add<&Enemy::HandleLabelAccepted>(this);
    label->OnCompletedAction.Add<&Enemy::HandleLabelCompleted>(this);
    label_ = label;
}

void Enemy::Move() {
    if (!_agent) return;
    const Engine::Vector3 v = _agent->velocity();
    if (_animator) _animator->SetBool("IsMoving", v.x * v.x + v.y * v.y + v.z * v.z >= kStandingSqrSpeed);
    if (Player* player = Player::Instance) _agent->SetDestination(player->transform().position());
}

void Enemy::Attack() {
    if (!_agent) return;
    const Engine::Vector3 v = _agent->velocity();
    const bool standing = v.x * v.x + v.y * v.y + v.z * v.z < kStandingSqrSpeed;
    // Being within stopping distance is not enough: a path still being worked out has no usable
    // distance yet, and an agent that has a path must also have come to rest.
    const bool arrived = !_agent->pathPending() && _agent->remainingDistance() <= _agent->stoppingDistance &&
                         (!_agent->hasPath() || standing);
    if (!arrived) return;
    const auto now = static_cast<float>(scene().time().TimeSinceStart());
    // With a rate of 5, an attack at 12 s allows the next one only after 17 s. As _lastAttackTime
    // starts at 0, the first attack also waits until the clock has passed 5 s.
    if (now - _lastAttackTime <= _attackRate) return;
    if (_animator) _animator->SetTrigger("Attack");
    // Only the animation is started here; the damage follows when its event calls
    // RegisterAttackHit, so an animation without that event does no harm to the player.
    _lastAttackTime = now;
}

void Enemy::RegisterAttackHit() {
    if (Player* player = Player::Instance) player->TakeDamage(_attackStrength);
}

void Enemy::PlaySound(const Engine::AudioClip* clip) {
    if (!_audioSource || _audioSource->isPlaying()) return;
    _audioSource->SetClip(clip);
    _audioSource->Play();
}

void Enemy::HandleLabelAccepted(InputSequence& /*label*/) {
    Player* player = Player::Instance;
    if (player && player->LaserGun()) player->LaserGun()->FireAt(Centre());
}

void Enemy::HandleLabelCompleted(InputSequence& /*label*/) { Die(); }

void Enemy::Die() {
    // Guards against a second death, which would raise OnDeath again, leave another corpse and
    // upset the section's count.
    if (dead_) return;
    dead_ = true;
    // Raised before the object is destroyed, so handlers receive an enemy they can still use, and
    // can unsubscribe from it.
    OnDeath.Invoke(*this);
    const Engine::Vector3 centre = Centre();
    if (_remains) {
        Engine::Transform& corpse = _remains.Instantiate(scene(), nullptr, centre);
        corpse.SetRotation(transform().rotation());
    }
    scene().Destroy(gameObject());
}

// --- EnemySection ------------------------------------------------------------------------------------------

void EnemySection::Begin(std::function<void()> onCompleted) {
    _onSectionCompleted = std::move(onCompleted);
    _enemies.clear();
    _enemiesDownCount = 0;
    for (Enemy* enemy : gameObject().GetComponentsInChildren<Enemy>())
        if (!enemy->IsDestroyed()) _enemies.emplace_back(enemy);
    if (_enemies.empty()) {
        // This runs inside Begin, with no delay, so a caller must have its own state ready before
        // it calls Begin.
        if (_onSectionCompleted) _onSectionCompleted();
        return;
    }
    for (const auto& ref : _enemies) {
        Enemy* enemy = ref.Get();
        enemy->SetEnabled(true);
        enemy->OnDeath.Add<&EnemySection::HandleEnemyDeath>(this);
    }
}

void EnemySection::HandleEnemyDeath(Enemy& enemy) {
    enemy.OnDeath.RemoveAll(this);
    // The list keeps its size after Begin, dead enemies included, so it serves as the target: with
    // three enemies, the third death starts the delay.
    if (++_enemiesDownCount == static_cast<int>(_enemies.size())) StartRoutine(CompleteLater(_completionDelay));
}

Engine::Routine EnemySection::CompleteLater(float seconds) {
    co_await Engine::Seconds(seconds);
    if (_onSectionCompleted) _onSectionCompleted();
}

void EnemySection::OnDestroy() {
    // Enemies still alive would otherwise keep a pointer to this section and call it when they
    // die.
    for (const auto& ref : _enemies)
        if (Enemy* enemy = ref.GetUnlessFreed()) enemy->OnDeath.RemoveAll(this);
}

}  // namespace Wordloom::AlienTyping
