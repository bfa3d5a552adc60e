/*
 * Holds the player's health and reactions, and moves the player along a path that halts for
 * fights. Path events arrive by name: a section mark stops the walk and hands a callback to the
 * enemy section, and that callback restarts the walk and advances the index. Walking look and path
 * speed are changed together through SetWalkSpeed so that they stay in step.
 */
#include "Wordloom/Scenes/AlienTyping/Player.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/PathAnimation.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Wordloom/Scenes/AlienTyping/Effects.h"
#include "Wordloom/Scenes/AlienTyping/Enemy.h"

namespace Wordloom::AlienTyping {

// --- Player ------------------------------------------------------------------------------------------------

Player* Player::Instance = nullptr;

void Player::Awake() { Instance = this; }

void Player::OnDestroy() {
    // A newer player may already have taken the slot, and must not be cleared by the older one.
    if (Instance == this) Instance = nullptr;
}

void Player::TakeDamage(int amount) {
    ++hitsTaken_;
    // Health has no lower limit here: 1 less 2 gives -1, and listeners receive that value.
    _health -= amount;
    OnHealthChanged.Invoke(static_cast<float>(_health));
    if (_animator) _animator->SetTrigger("OnHit");
    if (_sound) _sound->PlayHurt();
}

void Player::SetWalk(bool walking) {
    if (_animator) _animator->SetBool("IsWalking", walking);
}

// --- PlayerPath --------------------------------------------------------------------------------------------

void PlayerPath::Awake() {
    if (!_animator) return;
    events_ = _animator->Events().Connect([this](const std::string& function) {
        if (function == "SectionReached") SectionReached();
        else if (function == "PathCompleted") PathCompleted();
    });
}

void PlayerPath::Start() { SetWalkSpeed(1); }

void PlayerPath::SetWalkSpeed(float speed) {
    if (Player::Instance) Player::Instance->SetWalk(speed > 0);
    if (_animator) _animator->SetSpeed(speed);
}

void PlayerPath::SectionReached() {
    // Must come before Begin, which calls back at once when a section has no enemies; stopping
    // afterwards would undo that restart.
    SetWalkSpeed(0);
    // With _startSection 2, marks 0 and 1 are passed and the fight at index 2 is the first.
    if (_sectionIndex < _startSection) {
        SetWalkSpeed(1);
        ++_sectionIndex;
        return;
    }
    const auto index = static_cast<std::size_t>(_sectionIndex);
    if (index >= _sections.size() || !_sections[index]) {
        // A mark with no section behind it would leave the player standing for good.
        Engine::Log::Warning("alien typing: the path reached section " + std::to_string(_sectionIndex) +
                             ", which has no enemy section; the walk goes on");
        ContinuePath();
        return;
    }
    // The section keeps the callback and may outlive this path, so it gets a handle and not a
    // plain pointer.
    Engine::Ref<PlayerPath> self(this);
    _sections[index]->Begin([self] {
        if (PlayerPath* path = self.Get()) path->ContinuePath();
    });
}

void PlayerPath::ContinuePath() {
    SetWalkSpeed(1);
    ++_sectionIndex;
}

void PlayerPath::PathCompleted() { OnCompletion.Invoke(); }

}  // namespace Wordloom::AlienTyping
