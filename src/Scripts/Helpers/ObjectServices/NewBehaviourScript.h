#pragma once
// An empty component: it does nothing when it starts or in any frame.

#include "Engine/Component.h"

namespace Assets::Scripts::Helpers::ObjectServices {

class NewBehaviourScript final : public Engine::Component {};

}  // namespace Assets::Scripts::Helpers::ObjectServices
