#pragma once
// The on-screen keyboard: collects every active VirtualKeyboardKey of the scene when it wakes, and for each
// key press announces the key, injects its text into the typing engine (WLM_Input::AddInput) and switches
// every key to the layer the pressed content names.
//
// Keys that are inactive when the keyboard wakes are never found, so the scene wakes the keyboard while all
// its layouts are active. A key destroyed later simply drops out. OnKeyPressed subscribers that can die first remove their handlers (RemoveAll(this)).

#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Wordloom/Scripts/Util/Action.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboardLayer.h"

namespace Wordloom {

class VirtualKeyboardKey;

class VirtualKeyboard final : public Engine::Component {
public:
    // Authored
    VirtualKeyboardLayer _currentLayer = VirtualKeyboardLayer::First;

    Action<VirtualKeyboardKey&> OnKeyPressed;

    [[nodiscard]] VirtualKeyboardLayer CurrentLayer() const { return _currentLayer; }
    // Stores the value only; the keys change layer on the next press.
    void CurrentLayer(VirtualKeyboardLayer layer) { _currentLayer = layer; }
    // The keys found at wake that still exist, in scene order.
    [[nodiscard]] std::vector<VirtualKeyboardKey*> Keys() const;

    // Announce, inject, switch layer. A key without content is announced only.
    void HandleKeyPress(VirtualKeyboardKey& key);

    // The editor's validation step: find the keys again and apply the current layer.
    void OnValidate();

    void Awake() override;

private:
    void SetLayer(VirtualKeyboardLayer layer);
    void InitializeKeys();

    std::vector<Engine::Ref<VirtualKeyboardKey>> _keys;  // a key destroyed later reads as missing
};

}  // namespace Wordloom
