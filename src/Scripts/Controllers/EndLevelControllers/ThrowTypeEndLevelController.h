#pragma once
// The finish place of the type-and-throw mode: when shown it slides in from its place point toward the
// target point in 1 s (keeping its own height).

#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"

namespace Assets::Scripts::Controllers {

class ThrowTypeEndLevelController : public EndLevelController {
public:
    // Authored
    Engine::Transform* _targetPointTransfrom = nullptr;

    void SetEnabled(bool isEnable) override;
};

}  // namespace Assets::Scripts::Controllers
