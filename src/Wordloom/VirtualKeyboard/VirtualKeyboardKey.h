#pragma once
// One key of the on-screen keyboard: a button with up to three layers of content. A click shows the pressed
// look for a short time (real time, so also while the game is paused) and hands the press to the keyboard
// that found the key when it woke; the keyboard injects the text and switches every key's layer.
//
// A key that no keyboard found shows its press and does nothing else. A key without any layer content
// injects nothing, shows an empty caption and switches no layer.
//
// The key's Button calls HandleClick (the assembly binds it). The caption label and background image are
// authored references on child objects of the key; they must live as long as the key.

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/UI/Color.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardLayer.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Wordloom {

class VirtualKeyboard;

class VirtualKeyboardKey final : public Engine::Component {
public:
    enum class DisplayState : int { Normal = 0, Pressed = 1 };

    struct KeyColor {
        Engine::Color BackgroundColor{0, 0, 0, 1};
        Engine::Color TextColor{1, 1, 1, 1};
    };

    // What the key shows and types in one layer.
    struct KeyLayerContent {
        std::u16string _input;    // injected on a press (after Validate: unescaped, "\n" is a line break)
        std::u16string _display;  // the caption; filled from the input by Validate when empty
        VirtualKeyboardLayer _nextLayer = VirtualKeyboardLayer::First;
        bool _hide = false;       // the key is hidden while this layer is current

        [[nodiscard]] const std::u16string& Input() const { return _input; }
        [[nodiscard]] const std::u16string& KeyDisplay() const { return _display; }
        [[nodiscard]] VirtualKeyboardLayer NextLayer() const { return _nextLayer; }
        [[nodiscard]] bool Hide() const { return _hide; }
        // The editor's step on authored content: unescape the input by the regular-expression rules (a
        // malformed escape such as a lone backslash is kept as written); an empty caption copies the input.
        void Validate();
    };

    // Authored
    DisplayState _displayState = DisplayState::Normal;
    Engine::Image* _backgroundImage = nullptr;
    Engine::Label* _keyText = nullptr;
    KeyColor _normalColor{};
    KeyColor _pressedColor{{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}};
    float _maxPressDuration = 0.2f;  // seconds of real time
    std::vector<KeyLayerContent> _layerContents = std::vector<KeyLayerContent>(3);  // index 0: First, 1: Second, 2: Third

    // The key's click: the pressed look, then the keyboard's press handling.
    void HandleClick();
    // The content for `layer` when the key has that many contents, else the current content stays; then
    // the caption and visibility follow the content.
    void SetLayer(VirtualKeyboardLayer layer);
    // The input of `layer`'s content, or nullptr when the key has fewer contents.
    [[nodiscard]] const std::u16string* InputByLayer(VirtualKeyboardLayer layer) const;
    // The current content's input ("" without content) and next layer (First without content).
    [[nodiscard]] const std::u16string& Input();
    [[nodiscard]] VirtualKeyboardLayer NextLayer();
    void Initialize(VirtualKeyboard* keyboard) { _keyboard = keyboard; }
    [[nodiscard]] VirtualKeyboard* Keyboard() const { return _keyboard; }

    // The current content; when none was chosen yet, the first one (remembered). nullptr without contents.
    [[nodiscard]] const KeyLayerContent* CurrentContent();
    // The pressed look and its timer without a press (the physical keyboard typed this key's character).
    void DisplayAsPressed();
    [[nodiscard]] DisplayState State() const { return _displayState; }
    [[nodiscard]] float PressTimeLeft() const { return _pressDuration; }

    // The editor's validation step: colours of the current state, every content validated, the caption.
    void OnValidate();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void UpdateText();
    [[nodiscard]] const KeyColor& ColorByState(DisplayState state) const;
    void SetDisplayState(DisplayState newState, bool forceUpdate = false);
    void SetColor(const KeyColor& color);
    void UpdatePressDuration();

    VirtualKeyboard* _keyboard = nullptr;
    float _pressDuration = 0;
    int _currentContent = -1;  // index into _layerContents; -1: none chosen yet
};

}  // namespace Wordloom
