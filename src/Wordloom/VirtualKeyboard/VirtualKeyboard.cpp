/*
 * Collects the scene's keys, gives each a pointer back to the keyboard and drives their layers.
 * Waking and validation both rebuild the key list before applying the current layer, since a layer
 * reaches only listed keys. A press comes back through HandleKeyPress, whose layer change goes out
 * to the whole list again.
 */
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"

#include "Engine/Scene.h"
#include "Wordloom/Scripts/Keyboard/WLM_Input.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"

namespace Wordloom {

std::vector<VirtualKeyboardKey*> VirtualKeyboard::Keys() const {
    std::vector<VirtualKeyboardKey*> keys;
    keys.reserve(_keys.size());
    for (const auto& key : _keys)
        if (auto* k = key.Get()) keys.push_back(k);
    return keys;
}

void VirtualKeyboard::HandleKeyPress(VirtualKeyboardKey& key) {
    OnKeyPressed.Invoke(key);
    const VirtualKeyboardKey::KeyLayerContent* content = key.CurrentContent();
    if (!content) return;
    // Copy the content's values first: a handler or the layer switch may change what the key shows.
    const std::u16string input = content->Input();
    const VirtualKeyboardLayer next = content->NextLayer();
    WLM_Input::AddInput(input);
    SetLayer(next);
}

void VirtualKeyboard::OnValidate() {
    InitializeKeys();
    SetLayer(_currentLayer);
}

void VirtualKeyboard::Awake() {
    InitializeKeys();
    SetLayer(_currentLayer);
}

void VirtualKeyboard::SetLayer(VirtualKeyboardLayer layer) {
    _currentLayer = layer;
    for (auto* key : Keys()) key->SetLayer(layer);
}

void VirtualKeyboard::InitializeKeys() {
    // Clearing first keeps a second run, such as OnValidate after Awake, from listing a key twice.
    _keys.clear();
    for (auto* key : scene().FindAll<VirtualKeyboardKey>()) {
        _keys.emplace_back(key);
        key->Initialize(this);
    }
}

}  // namespace Wordloom
