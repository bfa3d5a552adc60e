/*
 * Switches the finish place object on or off, doing nothing when none is set.
 */
#include "Scripts/Controllers/EndLevelControllers/EndLevelController.h"

#include "Engine/GameObject.h"

namespace Assets::Scripts::Controllers {

void EndLevelController::SetEnabled(bool isEnable) {
    if (_finishPlace) _finishPlace->SetActive(isEnable);
}

}  // namespace Assets::Scripts::Controllers
