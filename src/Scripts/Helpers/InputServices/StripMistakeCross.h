#pragma once
// The mistake cross of the typing strip: at every rejected character of the strip's sequence the cross shows
// over that character, for `_delay` seconds or until the next accepted character. The strip's text is one
// monospaced line, centred while it fits and read from the left otherwise (TypingStripFeed), so the
// character's place follows from its index, the line's length and the face's advance.

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"

namespace Engine {
class Label;
class RectTransform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}

namespace Assets::Scripts::Helpers::InputServices {

class StripMistakeCross final : public Engine::Component {
public:
    // Authored
    Wordloom::InputSequence* _sequence = nullptr;  // the strip's sequence: the shown line and its progress
    Engine::Label* _label = nullptr;               // the strip's text
    Engine::RectTransform* _cross = nullptr;       // the cross, a child of the label's rectangle
    float _advance = 0.6021f;                      // the monospace face's advance per font size
    float _delay = 0.5f;                           // seconds the cross stays

    // The cross's centre across the label's rectangle, from its left edge, for the character at `index` of a
    // line of `count` characters.
    [[nodiscard]] float CharacterCentre(int index, int count) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRejected(Wordloom::InputSequence& sequence);
    void OnAccepted(Wordloom::InputSequence& sequence);
    void Hide();
    Engine::Routine HideLater();

    Engine::Ref<Wordloom::InputSequence> subscribedTo_;
    Engine::RoutineHandle hide_;
};

}  // namespace Assets::Scripts::Helpers::InputServices
