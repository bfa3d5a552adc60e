#pragma once
// One stand of the lobby: where a rival hero pops up, with the flag of its country.

#include "Engine/Component.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Assets::Scripts {

class LobbyRivalStand final : public Engine::Component {
public:
    // Authored
    Engine::SpriteRenderer* CountrySprite = nullptr;  // the flag
    Engine::Transform* SpawnPoint = nullptr;          // where the rival stands
    float LiftingDepth = 2;                           // world units
};

}  // namespace Assets::Scripts
