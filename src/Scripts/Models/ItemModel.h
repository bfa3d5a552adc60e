#pragma once
// A plain spawned item, without behaviour of its own (what ItemBuilder builds).

#include "Engine/Component.h"

namespace Assets::Scripts::Models {

class ItemModel : public Engine::Component {};

}  // namespace Assets::Scripts::Models
