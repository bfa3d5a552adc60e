#pragma once
// A one-line text input. Characters typed by the player pass the field's validator, which may refuse or
// change them; ending the edit (Return, focus lost) raises onEndEdit with the text.

#include <string>
#include <string_view>

#include "Engine/UI/CallbackList.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

// Decides, per typed character, what enters the text. An editor data asset in the game.
class IInputValidator {
public:
    virtual ~IInputValidator() = default;
    // `text` is the field's text (UTF-8) and `caret` a byte offset into it where `ch` is being typed. The
    // validator inserts what it accepts itself (and moves the caret) and returns the character inserted, or
    // 0 when it refused it. Must leave `caret` within the text on a character boundary.
    virtual char32_t Validate(std::string& text, int& caret, char32_t ch) = 0;
};

class InputField : public Selectable {
public:
    // Authored
    IInputValidator* validator = nullptr;  // not owned; outlives the field
    int characterLimit = 0;                // in code points; 0: no limit
    int keyboardType = 0;                  // the device keyboard it brings up (Platform/TouchKeyboard.h)

    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string_view text);             // notifies onValueChanged when it changes
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] int caretPosition() const { return caret_; }  // byte offset, at the end after SetText

    // Player input (ignored when the field is not usable). TypeText types each code point in turn.
    bool TypeCharacter(char32_t ch);
    bool TypeText(std::string_view utf8);
    bool Backspace();
    // The player finishes editing: raises onEndEdit(text).
    void EndEdit();

private:
    void Apply(std::string text, bool notify);

    std::string text_;
    int caret_ = 0;
};

}  // namespace Engine
