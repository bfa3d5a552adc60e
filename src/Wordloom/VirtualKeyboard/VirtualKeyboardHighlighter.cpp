/*
 * Compares the frame's typed text with every layer of each key and lights a key at its first
 * match.
 */
#include "Wordloom/VirtualKeyboard/VirtualKeyboardHighlighter.h"

#include "Engine/Scene.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardKey.h"

namespace Wordloom {

void VirtualKeyboardHighlighter::Update() {
    const std::u16string& typed = scene().input().InputString();
    if (!_keyboard || typed.empty()) return;
    constexpr VirtualKeyboardLayer kLayers[] = {VirtualKeyboardLayer::First, VirtualKeyboardLayer::Second,
                                                VirtualKeyboardLayer::Third};
    for (VirtualKeyboardKey* key : _keyboard->Keys()) {
        for (const char16_t ch : typed) {
            bool matches = false;
            for (const VirtualKeyboardLayer layer : kLayers) {
                const std::u16string* input = key->InputByLayer(layer);
                // Only inputs of one code unit can match: a key that types "th" stays dark for t
                // and for h. A null input means the key has no content for that layer.
                if (input && input->size() == 1 && (*input)[0] == ch) matches = true;
            }
            if (matches) {
                key->DisplayAsPressed();
                break;
            }
        }
    }
}

}  // namespace Wordloom
