#pragma once
// Two scene objects of which exactly one is shown: First while Switch(true), Second while Switch(false).

#include "Engine/GameObject.h"

namespace Assets::Scripts::Models {

class InterchangeablePair {
public:
    // Authored
    Engine::GameObject* First = nullptr;
    Engine::GameObject* Second = nullptr;

    InterchangeablePair() = default;
    InterchangeablePair(Engine::GameObject* first, Engine::GameObject* second) : First(first), Second(second) {
        Switch(true);
    }

    void Switch(bool first) {
        if (First) First->SetActive(first);
        if (Second) Second->SetActive(!first);
    }
};

}  // namespace Assets::Scripts::Models
