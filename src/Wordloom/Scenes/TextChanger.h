#pragma once
// The smallest use of the typing engine: one sequence placed in the scene that takes the next text of a fixed
// list each time it is typed to the end, cycling for ever.
//
// It registers the sequence itself when it starts (a sequence never registers itself). Assigning the next
// text inside the completion handler keeps the sequence registered, so it stays typeable from one text to
// the next. Its handler is removed when it is destroyed; the sequence may outlive it.

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Wordloom {

class InputSequence;

class TextChanger final : public Engine::Component {
public:
    // Authored
    std::vector<std::u16string> _texts;  // shown in this order
    InputSequence* _sequence = nullptr;

    // The index of the text shown; -1 before the first.
    [[nodiscard]] int Index() const { return _index; }

    void Start() override;
    void OnDestroy() override;

private:
    void NextText();
    void HandleCompleted(InputSequence& sequence);

    int _index = -1;
    Engine::Ref<InputSequence> subscribedTo_;
};

}  // namespace Wordloom
