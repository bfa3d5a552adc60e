#include "Wordloom/VirtualKeyboard/VirtualKeyboardAudio.h"

#include <algorithm>
#include <utility>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene.h"
#include "Wordloom/VirtualKeyboard/VirtualKeyboard.h"

namespace Wordloom {

void VirtualKeyboardAudio::HandleKeyPress(VirtualKeyboardKey& /*key*/) {
    if (_keyPressCilps.empty()) return;
    // Every clip draws a number and the smallest plays: a uniform choice, drawn the way the list is ordered.
    std::vector<std::pair<float, const Engine::AudioClip*>> drawn;
    drawn.reserve(_keyPressCilps.size());
    for (const auto* clip : _keyPressCilps) drawn.emplace_back(scene().random().Range(0.0f, 1.0f), clip);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (_source) _source->PlayOneShot(drawn.front().second);
}

void VirtualKeyboardAudio::Awake() {
    if (!_keyboard) return;
    _keyboard->OnKeyPressed.Add<&VirtualKeyboardAudio::HandleKeyPress>(this);
    subscribedTo_ = _keyboard;
}

void VirtualKeyboardAudio::OnDestroy() {
    if (auto* keyboard = subscribedTo_.GetUnlessFreed()) keyboard->OnKeyPressed.RemoveAll(this);
}

}  // namespace Wordloom
