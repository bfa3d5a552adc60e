#pragma once
// Two listeners of the game manager's announcements that decorate a battle's progress (their payloads carry
// LevelData: CurrentLevel, the running round number, and LevelCount, the rounds of a battle).
//
// GiftChainService: a chain of LevelCount + 1 links (one per round, the last the final gift). Initialize
// records the links the container has (the gift link gets _giftSprite); OnLevelComplete lights the link of
// the round just won, (CurrentLevel mod LevelCount) - 1; OnBattleComplete lights the gift; OnBattleStarted
// turns every link off; Close turns them off and forgets them. A link the container lacks is not lit.
//
// EndLevelService: on _invokingEvent, shows the objects of the library's entry for "this is a battle's last
// round" (CurrentLevel mod LevelCount = 0) and hides those of the opposite entry.
//
// A payload without LevelData, or with a LevelCount below 1, changes nothing.

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Corvel/Legacy/LibS/LinkedLibrary.h"
#include "Corvel/Legacy/LibS/ParametersBucket.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Engine/UI/Image.h"
#include "Scripts/Enum/GameManagerEvents.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"

namespace Engine {
class GameObject;
}

namespace Assets::Scripts::Helpers {

class GiftChainService : public Corvel::Services::StableDisplayableService<Enum::GameManagerEvents, int, UIElements::DisplayableGiftLink,
                                                                           UIElements::GiftContainer, bool> {
public:
    // Authored
    Engine::Sprite _giftSprite;

    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    void Initialize(const Packer& args) override;
    void Invoke(const Packer& args) override;
    void Close(const Packer& args) override;

    [[nodiscard]] std::size_t Recorded() const { return _displayableCellLibrary.Content().size(); }

private:
    void Light(int index);
    void TurnAllOff();
};

class EndLevelBucket : public Corvel::LibS::ParametersBucket<bool> {
public:
    // Authored
    std::vector<Engine::GameObject*> ObjectsToActivate;
};

// Entry true: the objects of a battle's last round; false: those of the other rounds.
class EndLevelLibrary : public Corvel::LibS::LinkedLibrary<bool, EndLevelBucket> {};

class EndLevelService : public Corvel::DI::InterfaceDependencyInjection<Enum::GameManagerEvents> {
public:
    // Authored
    EndLevelLibrary _endLevelLibrary;
    Enum::GameManagerEvents _invokingEvent = Enum::GameManagerEvents::OnLevelLoaded;

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers
