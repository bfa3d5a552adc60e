#pragma once
// Plays one random click of its list on every press of its keyboard, over whatever already plays.

#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Wordloom {

class VirtualKeyboard;
class VirtualKeyboardKey;

class VirtualKeyboardAudio final : public Engine::Component {
public:
    // Authored
    VirtualKeyboard* _keyboard = nullptr;
    Engine::AudioSource* _source = nullptr;
    std::vector<const Engine::AudioClip*> _keyPressCilps;  // owned by the clip library

    void HandleKeyPress(VirtualKeyboardKey& key);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<VirtualKeyboard> subscribedTo_;
};

}  // namespace Wordloom
