#pragma once
// The protocol every state of the game follows, screens and typing modes alike. The game manager creates each
// state once at boot and then visits it again and again:
//
//   CreateLevel()                                   once, at boot, after the player record was loaded
//   SendGameData(roundInfo, level, previous)        on each visit, right after the state's camera trigger,
//   InitLevel()                                     in this order
//   StartLevel()
//   CloseLevel()                                    when the game manager moves on to another state
//
// `level` is a mode's stored level progress (1 without one); an extra state gets 0, except the main menu at
// boot, which gets the level of the first mode of the round order. `previous` is the state visited before.
//
// EndGameAction is raised by a typing mode when its round ends (true: won). Subscribers keep the Subscription
// as a member, so that a mode never calls into a destroyed listener.

#include "Engine/Component.h"
#include "Engine/Signal.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/RoundInfoEnum.h"

namespace Assets::Scripts::Managers {

class BaseMechanicManager : public Engine::Component {
public:
    // Authored
    Enum::LevelManagerEnum _levelManagerType = Enum::LevelManagerEnum::Default;  // key in the state table

    [[nodiscard]] Enum::LevelManagerEnum LevelManagerType() const { return _levelManagerType; }

    // Raised with whether the round was won; only typing modes raise it.
    Engine::Signal<bool> EndGameAction;

    virtual void CreateLevel() = 0;
    virtual void StartLevel() = 0;
    virtual void CloseLevel() = 0;
    virtual void InitLevel() = 0;
    virtual void SendGameData(Enum::RoundInfoEnum roundInfo, int level, Enum::LevelManagerEnum previousManager) = 0;
};

}  // namespace Assets::Scripts::Managers
