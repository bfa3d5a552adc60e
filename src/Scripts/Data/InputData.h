#pragma once
// The Sender of every input announcement of a typing mode: a plain value, all zero unless the announcement
// says otherwise.

#include "Engine/Math.h"
#include "Scripts/Enum/InputSystem.h"

namespace Assets::Scripts::Data {

struct InputData {
    bool TutorialRequired = false;                    // the mode is at level 1
    Enum::InputSystem InputType = Enum::InputSystem::None;
    int Progress = 0;                                 // a position in the text or wall, per announcement
    Engine::Vector3 ObstaclePosition;                 // world position of the wall being typed
    float ObstacleHeight = 0;                         // always 0
};

}  // namespace Assets::Scripts::Data
