#pragma once
// Two helpers of the typing strip, the one-line label of the text being typed:
//
//  MistakeShake    shakes a rectangle sideways for a moment at every rejected character of its sequence, so a
//                  mistake is never shown by colour alone. Motion follows game time; a new mistake restarts
//                  the shake; the rectangle always comes back to where it was. Its handlers go with it.
//  TypingStripDock keeps the strip directly above the painted keyboard while the keyboard's canvas is shown,
//                  and at the bottom of the screen otherwise.

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}  // namespace Wordloom

namespace Assets::Scripts::Helpers::InputServices {

class MistakeShake final : public Engine::Component {
public:
    // Authored
    Wordloom::InputSequence* _sequence = nullptr;
    Engine::RectTransform* _target = nullptr;
    float _amplitude = 6;      // pixels
    float _duration = 0.3f;    // seconds
    float _frequency = 12;     // swings per second

    [[nodiscard]] bool IsShaking() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRejected(Wordloom::InputSequence& sequence);
    void Restore();
    Engine::Routine Shake();

    Engine::Ref<Wordloom::InputSequence> subscribedTo_;
    Engine::RoutineHandle shake_;
    Engine::Vector2 rest_;
    bool moved_ = false;
};

class TypingStripDock final : public Engine::Component {
public:
    // Authored
    Engine::RectTransform* _strip = nullptr;
    Engine::Canvas* _keyboardCanvas = nullptr;
    float _keyboardShare = 0.38f;  // the keyboard's share of the screen height

    void LateUpdate() override;
};

}  // namespace Assets::Scripts::Helpers::InputServices
