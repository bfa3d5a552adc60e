/*
 * Recomputes the gate from the player's battle count when a listed event arrives, then swaps both
 * pictures to match.
 */
#include "Scripts/Controllers/UIControllers/ButtonLauncher.h"

#include <algorithm>

#include "Scripts/Data/PlayerData.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts::Controllers {

void ButtonLauncher::RequireUpdate(const Packer& args) {
    if (std::find(_invokingEvents.begin(), _invokingEvents.end(), args.Event) == _invokingEvents.end()) return;
    // Without player data the gate keeps its last value, which starts as open.
    if (!_dataManager) return;
    // The bound is inclusive: with a level of 5, 4 passed battles keep it closed and the fifth
    // opens it.
    _isButtonEnabled = _dataManager->PlayerData().PassedBattleCount >= _accessingLevel;
    if (_buttonBackgroundForEnable)
        _buttonBackgroundForEnable->sprite = _isButtonEnabled ? _enabledBackgroundSprite : _disabledBackgroundSprite;
    if (_buttonImageForEnable) _buttonImageForEnable->sprite = _isButtonEnabled ? _enabledSprite : _disabledSprite;
}

}  // namespace Assets::Scripts::Controllers
