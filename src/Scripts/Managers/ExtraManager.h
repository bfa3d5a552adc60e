#pragma once
// The base of the states that are not typing modes (main menu, lobby, transition, battle win, shop, results).
// Each protocol step becomes an announcement on OnTriggered that editor-wired listeners (panels, cell lists,
// pools, decorations) react to:
//
//   CreateLevel   OnStateCreated      PlayerData = the record asked for just before (nullptr without an answer)
//   InitLevel     OnSetupStateLoaded
//   StartLevel    OnStartStateLoaded
//   CloseLevel    OnCloseStateLoaded
//   SendGameData  nothing (a state that needs the arguments overrides it)
//
// Every announcement carries the same package (ManagerPackage()): a field written into it stays there for the
// later announcements of this state. The record is asked for once, at CreateLevel, through the player-data
// question (a second ISubscribable form, answered by the player-data receiver), and is the data manager's
// record from then on.
//
// Both publishers declare the same names; code outside says which it means through the aliases below
// (`static_cast<ExtraManager::Announcements&>(state).AddOnTriggered(h)`), or simply lists the state in a
// listener's _invokers, which finds the form it listens to.

#include "Corvel/Legacy/EventSystems/Publisher.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/Managers/BaseMechanicManager.h"

namespace Assets::Scripts::Managers {

class ExtraManager : public BaseMechanicManager,
                     public Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>,
                     public Corvel::EventSystems::Publisher<Engine::Component*, Enum::LevelManagerEvents, Data::PlayerData*> {
public:
    using Announcements = Corvel::EventSystems::Publisher<Enum::LevelManagerEvents>;
    using PlayerDataQuestion =
        Corvel::EventSystems::Publisher<Engine::Component*, Enum::LevelManagerEvents, Data::PlayerData*>;
    using Packer = Announcements::Packer;

    void CreateLevel() override;
    void StartLevel() override;
    void CloseLevel() override;
    void InitLevel() override;
    void SendGameData(Enum::RoundInfoEnum roundInfo, int level, Enum::LevelManagerEnum previousManager) override;

    // The package of every announcement of this state.
    [[nodiscard]] const Packer& ManagerPackage() const { return _managerPackage; }
    // The record obtained at creation; nullptr when nothing answered.
    [[nodiscard]] Data::PlayerData* PlayerData() const { return _data; }

protected:
    ExtraManager() = default;

    // Sets the package's Event and raises it (nothing happens without a handler).
    void Announce(Enum::LevelManagerEvents event);
    // Asks the player-data question with _dataPackage (Event = `event`); nullptr without an answer.
    Data::PlayerData* AskPlayerData(Enum::LevelManagerEvents event);

    Packer _managerPackage;
    PlayerDataQuestion::Packer _dataPackage;
    Data::PlayerData* _data = nullptr;
};

}  // namespace Assets::Scripts::Managers
