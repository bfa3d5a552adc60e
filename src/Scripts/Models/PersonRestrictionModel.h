#pragma once
// The wall in front of a KeyDash runner: a solid body that moves one step along +x per typed character
// (or per rival step); the runner runs up to it and stops on touching it.

#include "Engine/Component.h"

namespace Assets::Scripts::Models {

class PersonRestrictionModel : public Engine::Component {
public:
    // Authored
    float _positionChangeValue = 1;  // one step along the world x axis

    void DoMove();
    // One more step: lets the runner through the finish line.
    void DoFinishMove();
    void SetStartPosition(float x, float y, float z);
};

}  // namespace Assets::Scripts::Models
