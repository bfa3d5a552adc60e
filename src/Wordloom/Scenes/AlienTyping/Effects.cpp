/*
 * Gives the alien game its brief feedback: a laser beam, creature noises and timed removal of
 * objects. A shot switches beam, light and sound on and records its time; each later Update
 * compares that time with the clock and puts beam and light out again. Creature clips are started
 * by named animation events and go through one shared random picker. Removal waits in a routine.
 */
#include "Wordloom/Scenes/AlienTyping/Effects.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Rendering/Environment.h"
#include "Engine/Rendering/Renderers.h"
#include "Engine/Scene.h"

namespace Wordloom::AlienTyping {

// --- LaserGun ----------------------------------------------------------------------------------------------

namespace {

Engine::Vector3 InsideUnitBall(Engine::Random& random) {
    // Rejection keeps the points uniform over the ball; the loop ends on almost every first try.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (Engine::Vector3::Dot(p, p) <= 1) return p;
    }
    // The ball fills pi/6, about 52 percent, of the cube, so 64 misses in a row are next to
    // impossible. The fallback is the centre, which means no spread.
    return {};
}

}  // namespace

void LaserGun::Awake() { audioSource = gameObject().GetComponent<Engine::AudioSource>(); }

bool LaserGun::IsShown() const { return _laserRenderer && _laserRenderer->enabled(); }

void LaserGun::FireAt(Engine::Vector3 position) {
    _lastShot = static_cast<float>(scene().time().TimeSinceStart());
    if (_laserRenderer) {
        _laserRenderer->SetEnabled(true);
        _laserRenderer->useWorldSpace = true;
        // Only the far end is scattered; with a spread of 0.1 the beam ends within 0.1 units of
        // the aimed point.
        _laserRenderer->positions = {transform().position(), position + InsideUnitBall(scene().random()) * _randomSpread};
    }
    if (_laserLight) _laserLight->SetEnabled(true);
    if (audioSource) {
        audioSource->SetClip(_fireSound);
        audioSource->Play();
    }
}

void LaserGun::Update() {
    if (!IsShown()) return;
    // A new shot while the beam shows moves _lastShot forward, so the beam lasts a full duration
    // after the latest shot.
    if (static_cast<float>(scene().time().TimeSinceStart()) - _lastShot <= _laserDuration) return;
    _laserRenderer->SetEnabled(false);
    if (_laserLight) _laserLight->SetEnabled(false);
}

// --- CreatureSound -----------------------------------------------------------------------------------------

void CreatureSound::Awake() {
    auto* animator = gameObject().GetComponent<Engine::Animator>();
    if (!animator) return;
    animationEvents_ = animator->Events().Connect([this](const std::string& function) {
        if (function == "PlayStep") PlayStep();
        else if (function == "PlayAttack") PlayAttack();
        else if (function == "PlayHurt") PlayHurt();
    });
}

const Engine::AudioClip* CreatureSound::GetRandom(const std::vector<const Engine::AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: three clips must give 0, 1 or 2.
    return clips[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(clips.size())))];
}

void CreatureSound::PlayOneOf(const std::vector<const Engine::AudioClip*>& clips) {
    const Engine::AudioClip* clip = GetRandom(clips);
    if (_source && clip) _source->PlayOneShot(clip);
}

void CreatureSound::PlayStep() { PlayOneOf(_stepClips); }
void CreatureSound::PlayAttack() { PlayOneOf(_attackSounds); }
void CreatureSound::PlayHurt() { PlayOneOf(_hurtClips); }

// --- SelfDestruct ------------------------------------------------------------------------------------------

void SelfDestruct::Start() { StartRoutine(DestroyLater(_secondsToExist)); }

Engine::Routine SelfDestruct::DestroyLater(float seconds) {
    co_await Engine::Seconds(seconds);
    scene().Destroy(gameObject());
}

}  // namespace Wordloom::AlienTyping
