#pragma once
// The demo's panel: toggles for the overlay's tuning and for respawning, buttons that clear or add labels,
// sliders for the camera's heading and the anchors' circling speed, and a words-per-minute readout.

#include <functional>

#include "Engine/Component.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Label;
class Toggle;
}  // namespace Engine

namespace Wordloom {
class InputSequenceWPM;
}  // namespace Wordloom

namespace Wordloom::Demo {

class DemoManager;

// Shows the typing speed as "N wpm", reading the timer once per frame (its smoothing advances on each read).
class DemoStatisticsUI final : public Engine::Component {
public:
    // Authored
    Wordloom::InputSequenceWPM* _wpmTimer = nullptr;
    Engine::Label* _wpmText = nullptr;

    void Update() override;
};

// The panel's handlers. The assembly binds the buttons and sliders to the public calls; the toggles are bound
// when the panel wakes, each first applied with its current state. Clips play as one-shots on the audio
// source of the panel's own object.
class DemoUI final : public Engine::Component {
public:
    // Authored
    Engine::Toggle* _restrictToParentToggle = nullptr;
    Engine::Toggle* _useDistanceScalingToggle = nullptr;
    Engine::Toggle* _useOverlapAvoidanceToggle = nullptr;
    Engine::Toggle* _useSoftMovementToggle = nullptr;
    Engine::Toggle* _sequenceRespawnToggle = nullptr;
    const Engine::AudioClip* _interactionClip = nullptr;

    // Takes every sequence out of the sequence manager: the labels stay on the screen but take no characters.
    void ClearSequences();
    void AddSequence();
    // Clears the selected control, so that keys typed afterwards go to the labels.
    void DeselectUI();
    // The main camera keeps its x and z angles and takes `angle` (degrees) as its y angle.
    void SetCamerHorizontalAngle(float angle);
    // The anchors' parent circles at `angle` degrees per second.
    void SetRotationSpeed(float angle);
    void SetOverlapAvoidance(bool on);
    void SetSoftPositioning(bool on);

    void Awake() override;
    void OnDestroy() override;

private:
    void SetDistanceScaling(bool on);
    void SetParentRestriction(bool on);
    void SetRespawn(bool on);
    void InitToggle(Engine::Toggle* toggle, void (DemoUI::*handler)(bool));
    void PlayInteraction();

    DemoManager* _demoManager = nullptr;  // the scene's, found when it wakes
    Engine::AudioSource* audioSource_ = nullptr;
};

}  // namespace Wordloom::Demo
