#pragma once
// The map of a typing mode's lane: shown, hidden and reset with the round.

#include "Engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Assets::Scripts::Models {

class MapModel : public Engine::Component {
public:
    // Authored
    Engine::GameObject* _map = nullptr;  // the lane object

    virtual void EnableMap(bool isEnable) = 0;
};

}  // namespace Assets::Scripts::Models
