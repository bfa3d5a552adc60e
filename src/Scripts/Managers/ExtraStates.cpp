/*
 * Adds to the plain announcements what three screens need: the round data for the transition, the
 * menu caption and the results sound. Each override also calls the base step, except SendGameData,
 * which only fills the shared package and so must run before the steps that announce it.
 */
#include "Scripts/Managers/ExtraStates.h"

#include "Engine/UI/Label.h"
#include "Scripts/Controllers/PlayerConrollers/ITransitionHero.h"
#include "Scripts/Enum/SoundEnum.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/Managers/LocalizationManager.h"

namespace Assets::Scripts::Managers {

void InterstitialStateManager::SendGameData(Enum::RoundInfoEnum roundInfo, int, Enum::LevelManagerEnum previousManager) {
    _managerPackage.RoundInfo = roundInfo;
    _managerPackage.ManagerType = previousManager;  // the mode of the round just played
}

void InterstitialStateManager::StartLevel() {
    ExtraManager::StartLevel();
    if (_playerController) _playerController->DoMove();
}

void MainMenuManager::InitLevel() {
    _stringBuilder.clear();
    _stringBuilder += _localization ? Localize(*_localization, _lobbyBattleLocolizeKey) : std::string(_lobbyBattleLocolizeKey);
    // Without a record the number is left out; with PassedBattleCount 4 the caption ends in a
    // blank and 5. The text is set before the base call, so listeners react to a finished caption.
    if (_data) {
        _stringBuilder += _space;
        _stringBuilder += std::to_string(_data->PassedBattleCount + 1);
    }
    if (_battleText) _battleText->SetText(_stringBuilder);
    ExtraManager::InitLevel();
}

void ResultWindowManager::StartLevel() {
    if (_audioManager) _audioManager->PlaySound(Enum::SoundEnum::Result_Screen);
    ExtraManager::StartLevel();
}

}  // namespace Assets::Scripts::Managers
