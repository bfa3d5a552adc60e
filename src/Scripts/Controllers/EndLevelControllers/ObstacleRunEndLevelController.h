#pragma once
// The finish place of the obstacle run: shown at its place point with the round.

#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"

namespace Assets::Scripts::Controllers {

class ObstacleRunEndLevelController : public EndLevelController {
public:
    // Shows or hides the finish place and puts it at the place point.
    void SetEnabled(bool isEnable) override;
    // The finish place object's transform (nullptr without one).
    [[nodiscard]] Engine::Transform* FinishTransform() const;
};

}  // namespace Assets::Scripts::Controllers
