/*
 * Connects the panel's controls to the demo manager, the overlay settings, the camera and the
 * anchors' parent, and separately prints the typing speed. DemoUI::Awake looks up the manager
 * before it binds the toggles, because InitToggle at once pushes each toggle's state through its
 * handler, and those handlers reach the manager and its settings through _demoManager. Later
 * changes take the same path and also play the interaction clip. OnDestroy removes the toggle
 * listeners, which capture `this`.
 */
#include "Wordloom/Scenes/Demo/DemoUI.h"

#include <cmath>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Toggle.h"
#include "Wordloom/Scenes/Demo/DemoAnchor.h"
#include "Wordloom/Scenes/Demo/DemoManager.h"
#include "Wordloom/Scripts/Overlay/OverlayEntity.h"
#include "Wordloom/Scripts/Overlay/OverlaySettings.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"
#include "Wordloom/Scripts/Util/InputSequenceWPM.h"

namespace Wordloom::Demo {

namespace {
constexpr float kSoftMovementSmoothness = 0.5f;  // seconds
constexpr float kAvoidanceStrength = 25;
}  // namespace

void DemoStatisticsUI::Update() {
    if (!_wpmText) return;
    // Five keystrokes count as one word, the usual typing convention: 212.5 per minute gives 42.5
    // and shows "43 wpm". Without a timer the readout is "0 wpm".
    const float kpm = _wpmTimer ? _wpmTimer->KPM() : 0.0f;
    // No decimals, halves away from zero.
    _wpmText->SetText(std::to_string(std::lround(kpm / 5.0f)) + " wpm");
}

void DemoUI::Awake() {
    _demoManager = scene().FindFirst<DemoManager>(true);
    audioSource_ = gameObject().GetComponent<Engine::AudioSource>();
    InitToggle(_useSoftMovementToggle, &DemoUI::SetSoftPositioning);
    InitToggle(_useOverlapAvoidanceToggle, &DemoUI::SetOverlapAvoidance);
    InitToggle(_useDistanceScalingToggle, &DemoUI::SetDistanceScaling);
    InitToggle(_restrictToParentToggle, &DemoUI::SetParentRestriction);
    InitToggle(_sequenceRespawnToggle, &DemoUI::SetRespawn);
}

void DemoUI::OnDestroy() {
    // One call per toggle is enough for both listeners InitToggle added, since they share `this`
    // as owner.
    for (Engine::Toggle* toggle : {_useSoftMovementToggle, _useOverlapAvoidanceToggle, _useDistanceScalingToggle,
                                   _restrictToParentToggle, _sequenceRespawnToggle})
        if (toggle) toggle->onValueChanged.RemoveListeners(this);
}

// Applies the toggle's current state before adding the listeners, so the settings match the panel
// from the start and no clip plays for it. A missing toggle leaves its setting untouched.
void DemoUI::InitToggle(Engine::Toggle* toggle, void (DemoUI::*handler)(bool)) {
    if (!toggle) return;
    (this->*handler)(toggle->isOn());
    toggle->onValueChanged.AddListener(this, [this, handler](bool on) { (this->*handler)(on); });
    toggle->onValueChanged.AddListener(this, [this](bool) { PlayInteraction(); });
}

void DemoUI::PlayInteraction() {
    if (audioSource_) audioSource_->PlayOneShot(_interactionClip);
}

void DemoUI::ClearSequences() {
    PlayInteraction();
    InputSequenceManager::RemoveAllSequences();
}

void DemoUI::AddSequence() {
    PlayInteraction();
    if (_demoManager) _demoManager->AddSequenceObject();
}

void DemoUI::DeselectUI() {
    if (auto* selection = Engine::UiSelection::Of(scene())) selection->Clear();
}

void DemoUI::SetCamerHorizontalAngle(float angle) {
    Engine::Camera* camera = Engine::Camera::Main(scene());
    if (!camera) return;
    // The angles are read back first so that only the heading changes and the camera's tilt and
    // roll survive.
    const Engine::Vector3 euler = camera->transform().eulerAngles();
    camera->transform().SetEulerAngles({euler.x, angle, euler.z});
}

void DemoUI::SetRotationSpeed(float angle) {
    // The parent is looked up on each call instead of being kept, and without one the slider does
    // nothing.
    if (auto* parent = scene().FindFirst<DemoAnchorParent>(true)) parent->AngleRotatedPerSecond(angle);
}

// Off is expressed as a strength of 0 and on as the fixed constant, so with the toggle present the
// strength held by the settings is replaced as soon as the panel wakes.
void DemoUI::SetOverlapAvoidance(bool on) {
    if (OverlaySettings* settings = _demoManager ? _demoManager->SequenceSettings() : nullptr)
        settings->AvoidanceStrength(on ? kAvoidanceStrength : 0.0f);
}

// Works like the avoidance switch: 0 turns the smoothing off, and the constant replaces any other
// value the settings held.
void DemoUI::SetSoftPositioning(bool on) {
    if (OverlaySettings* settings = _demoManager ? _demoManager->SequenceSettings() : nullptr)
        settings->MovementSmoothness(on ? kSoftMovementSmoothness : 0.0f);
}

// The scale reset below does not depend on finding the settings, and it also runs at waking when
// the toggle starts off.
void DemoUI::SetDistanceScaling(bool on) {
    if (OverlaySettings* settings = _demoManager ? _demoManager->SequenceSettings() : nullptr)
        settings->UseDistanceScaling(on);
    // The overlay stops scaling when switched off, so the labels would keep the last scale it gave them.
    if (!on) scene().ForEach<OverlayEntity>([](OverlayEntity& e) { e.transform().SetLocalScale({1, 1, 1}); }, true);
}

void DemoUI::SetParentRestriction(bool on) {
    if (OverlaySettings* settings = _demoManager ? _demoManager->SequenceSettings() : nullptr)
        settings->RemainWithinBounds(on);
}

void DemoUI::SetRespawn(bool on) {
    if (_demoManager) _demoManager->SetRespawn(on);
}

}  // namespace Wordloom::Demo
