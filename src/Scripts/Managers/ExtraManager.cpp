/*
 * Runs the steps of a non-playing state by raising announcements through one kept package.
 * CreateLevel has to come first, because it stores the record pointer that the later steps carry
 * along. The question goes out in its own package, so asking leaves the announcement's fields
 * untouched.
 */
#include "Scripts/Managers/ExtraManager.h"

namespace Assets::Scripts::Managers {

using Enum::LevelManagerEvents;

void ExtraManager::CreateLevel() {
    _data = AskPlayerData(LevelManagerEvents::OnStateCreated);
    // Filled in before announcing, so OnStateCreated listeners can already read the record, or
    // find nullptr when nothing answered.
    _managerPackage.PlayerData = _data;
    Announce(LevelManagerEvents::OnStateCreated);
}

void ExtraManager::InitLevel() { Announce(LevelManagerEvents::OnSetupStateLoaded); }

void ExtraManager::StartLevel() { Announce(LevelManagerEvents::OnStartStateLoaded); }

void ExtraManager::CloseLevel() { Announce(LevelManagerEvents::OnCloseStateLoaded); }

void ExtraManager::SendGameData(Enum::RoundInfoEnum, int, Enum::LevelManagerEnum) {}

void ExtraManager::Announce(LevelManagerEvents event) {
    _managerPackage.Event = event;
    Announcements::RaiseOnTriggered(_managerPackage);
}

Data::PlayerData* ExtraManager::AskPlayerData(LevelManagerEvents event) {
    _dataPackage.Event = event;
    return PlayerDataQuestion::RaiseOnTriggered(_dataPackage);
}

}  // namespace Assets::Scripts::Managers
