#pragma once
// Keeps the typing engine's static state bound to this component's scene for as long as the component
// lives, whether or not any sequence exists at the moment (between rounds, say). The game's scene holds
// one; small scenes and tests can do without it, since every sequence attaches on its own.

#include "Engine/Component.h"

namespace Wordloom {

class TypingEngineAnchor final : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Wordloom
