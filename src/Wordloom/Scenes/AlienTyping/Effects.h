#pragma once
// The small effects of the alien sample game.
//
//   LaserGun       a shot: a line from the gun to (near) the target and a light, both shown for
//                  `_laserDuration` seconds of game time, and the fire sound played from the start.
//   CreatureSound  random hurt, step and attack clips, played as one-shots; its object's animation events
//                  "PlayStep", "PlayAttack" and "PlayHurt" play them.
//   SelfDestruct   destroys its object `_secondsToExist` seconds of game time after it starts (corpses).

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Routine.h"
#include "Engine/Signal.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Light;
class LineRenderer;
}  // namespace Engine

namespace Wordloom::AlienTyping {

class LaserGun final : public Engine::Component {
public:
    // Authored
    const Engine::AudioClip* _fireSound = nullptr;
    Engine::LineRenderer* _laserRenderer = nullptr;  // two points
    Engine::Light* _laserLight = nullptr;
    float _laserDuration = 0.1f;  // seconds
    float _randomSpread = 0.1f;   // world units around the aimed point

    // Shows the beam from the gun to `position`, moved by a random point of the unit ball times the spread.
    void FireAt(Engine::Vector3 position);
    [[nodiscard]] bool IsShown() const;

    void Awake() override;
    void Update() override;

private:
    Engine::AudioSource* audioSource = nullptr;
    float _lastShot = 0;
};

class CreatureSound final : public Engine::Component {
public:
    // Authored
    Engine::AudioSource* _source = nullptr;
    std::vector<const Engine::AudioClip*> _hurtClips;
    std::vector<const Engine::AudioClip*> _stepClips;
    std::vector<const Engine::AudioClip*> _attackSounds;

    // A clip of `clips` chosen uniformly at random; nullptr when there is none.
    [[nodiscard]] const Engine::AudioClip* GetRandom(const std::vector<const Engine::AudioClip*>& clips);
    void PlayStep();
    void PlayAttack();
    void PlayHurt();

    void Awake() override;

private:
    void PlayOneOf(const std::vector<const Engine::AudioClip*>& clips);
    Engine::Subscription animationEvents_;
};

class SelfDestruct final : public Engine::Component {
public:
    // Authored
    float _secondsToExist = 1;

    void Start() override;

private:
    Engine::Routine DestroyLater(float seconds);
};

}  // namespace Wordloom::AlienTyping
