/*
 * Turns an incoming event into at most one announcement: a taken bonus closes at once, while other
 * events are first put to the counting question and open only for a hero still to be won.
 */
#include "Scripts/AchievementManager.h"

#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts {

using Enum::InteractionEvents;

void AchievementManager::RequireUpdate(const Listener::Packer& args) {
    if (args.Event == InteractionEvents::OnBonusTaken) {
        Announce(Enum::LevelManagerEvents::OnCloseStateLoaded);
        return;
    }
    // Asked before the hero lookup, so events that unlock no hero are counted too.
    if (!Question::RaiseOnTriggered(args)) return;
    const Enum::PersonType hero =
        _achievementPersons ? _achievementPersons->Item(args.Event) : Enum::PersonType::None;
    // A completed counter that unlocks no hero has nothing to show.
    if (hero == Enum::PersonType::None || !_dataManager) return;
    if (_dataManager->PlayerData().ItemPurses.GetProduction(hero) != Enum::ProductionType::None) return;
    Announce(Enum::LevelManagerEvents::OnStartStateLoaded);
}

void AchievementManager::Announce(Enum::LevelManagerEvents event) {
    _managerPackage.Event = event;
    Announcer::RaiseOnTriggered(_managerPackage);
}

}  // namespace Assets::Scripts
