#pragma once
// Writes an InputSequence into a rich-text label: the typed part in one colour, the due character and the
// rest in another, and, for half a second (game time) after a mistake, the due character in the mistake
// colour. Every character gets the same advance through the monospace tag the label starts with.
//
// It subscribes to its sequence when it wakes and removes its handlers when it is destroyed, so a sequence
// on another object may outlive it. The first drawing comes with the sequence's first text update.
// A rejection at or past the end of the text (nothing is due) draws the normal look.

#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/UI/Color.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Wordloom {

class InputSequence;

class InputSequenceDisplay final : public Engine::Component {
public:
    // The value is the code point of the mark drawn with the due character.
    enum class PositionIndicator : int { None = 0, Unicode_032D = 813 };
    // The value is the code point that replaces a due space.
    enum class SpaceReplacement : int { None = 0, Interpunct = 183, Shelf = 765 };

    static constexpr char16_t NO_BREAK_SPACE = u'\u00A0';
    static constexpr char16_t NOSPACE_BREAKABLE = u'\u200B';

    // Authored
    InputSequence* _sequence = nullptr;
    Engine::Label* _text = nullptr;
    Engine::Color _completedColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color _remainingColor{1, 1, 1, 1};
    Engine::Color _mistakeColor{1, 0, 0, 1};
    bool _hideCompletedText = false;
    // Underlines the mistaken character too ("<u>" around it), so that the mistake does not rest on colour alone.
    bool _underlineMistake = false;
    PositionIndicator _positionIndicator = PositionIndicator::None;
    SpaceReplacement _spaceReplacement = SpaceReplacement::Interpunct;

    // The markup of the normal look and of the mistake look for `text` at progress `startIndex` (UTF-8, as
    // the label holds it).
    [[nodiscard]] std::string NormalMarkup(std::u16string_view text, int startIndex) const;
    [[nodiscard]] std::string MistakeMarkup(std::u16string_view text, int startIndex) const;
    // True while the mistake look is on.
    [[nodiscard]] bool ShowsMistake() const;

    // The editor's validation step: with no sequence, "Example Text" with the due character at index 4.
    void OnValidate();

    void Awake() override;
    void OnDestroy() override;

    // "<color=#RRGGBBAA>" + s + "</color>", each channel clamped to 0..1, scaled to 0..255 and rounded.
    [[nodiscard]] static std::u16string ColorizeText(std::u16string_view s, Engine::Color color);
    // Every space becomes a no-break space followed by a zero-width space; other white space stays.
    [[nodiscard]] static std::u16string ReplaceSpace(std::u16string_view s);

private:
    void UpdateText(std::u16string_view text, int startIndex);
    void UpdateTextAsFailure(std::u16string_view text, int startIndex);
    [[nodiscard]] std::u16string FormatAsCompleted(std::u16string_view s) const;
    [[nodiscard]] std::u16string FormatAsTargeted(std::u16string_view c) const;
    [[nodiscard]] std::u16string FormatAsRemaining(std::u16string_view s) const;
    [[nodiscard]] std::u16string FormatAsMistake(std::u16string_view text, std::size_t i) const;
    [[nodiscard]] std::string Markup(std::u16string_view text, int startIndex, bool mistake) const;
    Engine::Routine HandleFailure(std::u16string text, int startIndex, float delay);

    void OnTextUpdated(InputSequence& sequence);
    void OnInputRejected(InputSequence& sequence);

    Engine::RoutineHandle _failureHandlingRoutine;
    Engine::Ref<InputSequence> subscribedTo_;
};

}  // namespace Wordloom
