#include "Wordloom/Scenes/TextChanger.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Wordloom/Scripts/Text/InputSequence.h"
#include "Wordloom/Scripts/Text/InputSequenceManager.h"

namespace Wordloom {

void TextChanger::Start() {
    if (!_sequence) {
        Engine::Log::Warning("TextChanger on \"" + gameObject().name + "\" has no sequence to show its texts");
        return;
    }
    // An empty list has no next text (and no modulo); the sequence keeps what it shows and is not put up.
    if (_texts.empty()) {
        Engine::Log::Warning("TextChanger on \"" + gameObject().name + "\" has no texts");
        return;
    }
    NextText();
    InputSequenceManager::RegisterSequence(*_sequence);
    _sequence->OnCompletedAction.Add<&TextChanger::HandleCompleted>(this);
    subscribedTo_ = _sequence;
}

void TextChanger::OnDestroy() {
    if (InputSequence* sequence = subscribedTo_.GetUnlessFreed()) sequence->OnCompletedAction.RemoveAll(this);
}

void TextChanger::NextText() {
    _index = (_index + 1) % static_cast<int>(_texts.size());
    _sequence->TextToInput(_texts[static_cast<std::size_t>(_index)]);
}

void TextChanger::HandleCompleted(InputSequence& /*sequence*/) { NextText(); }

}  // namespace Wordloom
