#pragma once
// An empty component kept on keyboard objects of the scene; it has no fields and no behaviour.

#include "Engine/Component.h"

namespace Assets::Scripts {

class KeyMover final : public Engine::Component {};

}  // namespace Assets::Scripts
