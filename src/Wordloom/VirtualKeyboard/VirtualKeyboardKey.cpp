/*
 * Runs two separate parts of a key: which layer content it shows, and whether it looks pressed.
 * SetLayer moves the content index and then refreshes caption and visibility, while CurrentContent
 * repairs an index that is unset or out of range. A click or DisplayAsPressed starts the pressed
 * look, and Update counts its timer down until the normal colours return. A click also goes to the
 * keyboard, which can call back into SetLayer.
 */
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/Text/RegexUnescape.h"
#include "Engine/Text/Utf.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"

namespace Wordloom {

namespace {
// Input() returns a reference, so the case without content needs a string that outlives the call.
const std::u16string kEmpty;
}  // namespace

void VirtualKeyboardKey::KeyLayerContent::Validate() {
    // Unescaping comes first, so a caption copied from the input holds the unescaped text.
    _input = Engine::Text::RegexUnescape(_input);
    if (_display.empty()) _display = _input;
}

void VirtualKeyboardKey::HandleClick() {
    SetDisplayState(DisplayState::Pressed);
    _pressDuration = _maxPressDuration;
    if (_keyboard) _keyboard->HandleKeyPress(*this);
}

void VirtualKeyboardKey::SetLayer(VirtualKeyboardLayer layer) {
    const auto index = static_cast<std::size_t>(layer);
    // With two contents, Third is index 2 and 2 < 2 fails, so the key keeps its content.
    if (index < _layerContents.size()) _currentContent = static_cast<int>(index);
    UpdateText();
}

const std::u16string* VirtualKeyboardKey::InputByLayer(VirtualKeyboardLayer layer) const {
    const auto index = static_cast<std::size_t>(layer);
    return index < _layerContents.size() ? &_layerContents[index]._input : nullptr;
}

const std::u16string& VirtualKeyboardKey::Input() {
    const KeyLayerContent* content = CurrentContent();
    return content ? content->Input() : kEmpty;
}

VirtualKeyboardLayer VirtualKeyboardKey::NextLayer() {
    const KeyLayerContent* content = CurrentContent();
    return content ? content->NextLayer() : VirtualKeyboardLayer::First;
}

const VirtualKeyboardKey::KeyLayerContent* VirtualKeyboardKey::CurrentContent() {
    if (_layerContents.empty()) return nullptr;
    // Besides the initial -1, this catches an index left too high after _layerContents has shrunk.
    if (_currentContent < 0 || static_cast<std::size_t>(_currentContent) >= _layerContents.size())
        _currentContent = 0;
    return &_layerContents[static_cast<std::size_t>(_currentContent)];
}

void VirtualKeyboardKey::DisplayAsPressed() {
    SetDisplayState(DisplayState::Pressed);
    _pressDuration = _maxPressDuration;
}

void VirtualKeyboardKey::OnValidate() {
    // Forced, because the state is unchanged and the colours would otherwise be skipped.
    SetDisplayState(_displayState, true);
    for (auto& content : _layerContents) content.Validate();
    UpdateText();
}

void VirtualKeyboardKey::Awake() {
    // The key keeps the colours the scene was built with until a state change applies others.
    _displayState = DisplayState::Normal;
}

// A key hidden while pressed comes back with the normal look; what is left of its timer just runs
// down.
void VirtualKeyboardKey::OnEnable() { SetDisplayState(DisplayState::Normal); }

void VirtualKeyboardKey::Update() { UpdatePressDuration(); }

void VirtualKeyboardKey::UpdateText() {
    const KeyLayerContent* content = CurrentContent();
    // Outside play (the scene is still being built) only the caption changes.
    if (scene().IsBooted()) gameObject().SetActive(!(content && content->Hide()));
    if (_keyText) _keyText->SetText(content ? Engine::Text::ToUtf8(content->KeyDisplay()) : std::string());
}

const VirtualKeyboardKey::KeyColor& VirtualKeyboardKey::ColorByState(DisplayState state) const {
    return state == DisplayState::Pressed ? _pressedColor : _normalColor;
}

void VirtualKeyboardKey::SetDisplayState(DisplayState newState, bool forceUpdate) {
    if (newState != _displayState || forceUpdate) SetColor(ColorByState(newState));
    _displayState = newState;
}

void VirtualKeyboardKey::SetColor(const KeyColor& color) {
    if (_keyText) _keyText->color = color.TextColor;
    if (_backgroundImage) _backgroundImage->color = color.BackgroundColor;
}

void VirtualKeyboardKey::UpdatePressDuration() {
    if (_pressDuration > 0) _pressDuration -= scene().time().UnscaledDeltaTime();
    // With 0.2 s and updates of 0.08 s the timer goes 0.12, 0.04, -0.04, so the look ends on the
    // third update.
    if (_pressDuration <= 0 && _displayState == DisplayState::Pressed) SetDisplayState(DisplayState::Normal);
}

}  // namespace Wordloom
