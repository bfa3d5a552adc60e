#pragma once
// AchievementManager: hears the game's achievement announcements (the game manager, the typing modes, the
// advertising manager, the hero shop), asks the counting question (answered by the AchievementService) and
// announces OnStartStateLoaded when a counted event completes an achievement whose hero the player does not
// own yet, and OnCloseStateLoaded when the player took an unlocked hero (OnBonusTaken).

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Managers {
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts {

class AchievementManager : public Corvel::DI::InterfaceDependencyInjection<Enum::InteractionEvents>,
                           public Corvel::EventSystems::Publisher<Engine::Component*, Enum::InteractionEvents, bool>,
                           public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents> {
public:
    using Listener = Corvel::DI::InterfaceDependencyInjection<Enum::InteractionEvents>;
    using Question = Corvel::EventSystems::Publisher<Engine::Component*, Enum::InteractionEvents, bool>;
    using Announcer = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;

    // Authored
    Managers::DataManager* _dataManager = nullptr;
    const Data::ItemLibrary* _achievementPersons = nullptr;  // the heroes that achievements unlock

    void RequireUpdate(const Listener::Packer& args) override;

private:
    void Announce(Enum::LevelManagerEvents event);

    Announcer::Packer _managerPackage;  // reused for every announcement; only Event is set
};

}  // namespace Assets::Scripts
