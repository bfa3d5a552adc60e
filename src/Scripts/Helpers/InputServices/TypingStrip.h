#pragma once
// Two helpers of the typing strip, the one-line label of the text being typed:
//
//  MistakeShake    shakes a rectangle sideways for a moment at every rejected character of its sequence, so a
//                  mistake is never shown by colour alone. Motion follows game time; a new mistake restarts
//                  the shake; the rectangle always comes back to where it was. Its handlers go with it.
//  TypingStripDock keeps the strip directly above the painted keyboard while the keyboard's canvas is shown,
//                  and at the bottom of the screen otherwise.
//  TypingStripFeed shows the running round's text on the strip: between a mode's input opening and closing
//                  (the modes' InputEvent announcements, heard through _invokers) it keeps the strip's
//                  sequence a copy of the text the typing bridge has registered and targeted (text, progress
//                  and every rejection), so the strip's display and shake draw it like any sequence. The
//                  strip's canvas is shown only while such a text is followed: not during the start count
//                  (nothing registered for this opening yet), not once the input closes, and not once the
//                  followed text's object is gone or hidden (the mode closed). The strip's sequence is a view:
//                  it is never registered, so nothing types into it.
//                  A text longer than the strip holds is shown as a window of whole words around the due
//                  character (see Window): the window moves on a word at a time, so the characters to type
//                  next are always on the strip and a few typed ones stay before them.

#include <cstddef>
#include <string_view>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Scripts/Data/InputData.h"
#include "Scripts/Enum/InputEvent.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Wordloom {
class InputSequence;
}  // namespace Wordloom

namespace Assets::Scripts::Managers {
class InputTextManager;
}  // namespace Assets::Scripts::Managers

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

class TypingStripFeed final : public Corvel::DI::InterfaceDependencyInjection<Enum::InputEvent, Data::InputData> {
public:
    // Authored
    Managers::InputTextManager* _bridge = nullptr;
    Wordloom::InputSequence* _strip = nullptr;  // the strip's own sequence, drawn by its display
    Engine::Canvas* _canvas = nullptr;          // the strip's canvas
    int _visibleCharacters = 0;                 // characters the strip holds; 0: the whole text always
    int _leadCharacters = 12;                   // typed characters kept in sight before the due one

    // The part of `text` the strip shows at `progress`: [first, first + count).
    struct Span {
        std::size_t first = 0, count = 0;
        bool operator==(const Span&) const = default;
    };
    [[nodiscard]] static Span Window(std::u16string_view text, int progress, int visible, int lead);

    void RequireUpdate(const Packer& args) override;
    // The text being shown, or nullptr.
    [[nodiscard]] Wordloom::InputSequence* Followed() const { return followed_.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow(Wordloom::InputSequence* sequence);
    void Copy(Wordloom::InputSequence& source);
    void OnTextUpdated(Wordloom::InputSequence& source);
    void OnRejected(Wordloom::InputSequence& source);
    void Show(bool shown);

    Engine::Ref<Wordloom::InputSequence> followed_;
    bool open_ = false;
    int openedAt_ = 0;  // the bridge's registration count when the input opened
    int seenCount_ = 0;  // the count at the end of the last frame: a text registered in the opening's frame is this round's
};

}  // namespace Assets::Scripts::Helpers::InputServices
