#pragma once
// The chest room after a won battle: a row of closed chests, one key each. Until the offered hero is found,
// an opened chest holds him with probability 1/n, n the chests still closed after it (so surely the last
// one); every other chest holds coins from the simple chest's payout range. When the keys run out, the key
// video button shows while a key video is left in this visit (three more keys), else the continue button;
// the no-thanks button follows _skipDelay seconds later (or is hidden then, after the continue button).
//
// Hears the battle-win state: OnStateCreated builds (Initialize), OnSetupStateLoaded starts a visit
// (Invoke), OnCloseStateLoaded ends it (Close). Everything it changes outside the room goes through the
// payload's callbacks: KeyFunc (the key row), FeedbackAction, CurrencyPurchaseFunc (coins), ItemPurchaseFunc
// (the hero, for 0 coins). A callback that is not set is skipped.

#include <vector>

#include "Corvel/Legacy/Interfaces/FrameworkInterfaces.h"
#include "Corvel/Legacy/Services/DisplayableService.h"
#include "Engine/Routine.h"
#include "Scripts/Data/RewardsData.h"
#include "Scripts/Enum/LevelManagerEvents.h"
#include "Scripts/UIElements/Containers/RewardContainers.h"

namespace Engine {
class Button;
}
namespace Assets::Scripts::Managers {
class AdsManager;
class AudioManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts::Helpers {

class ChestRoomService
    : public Corvel::Services::StableDisplayableService<Enum::LevelManagerEvents, Engine::Transform*,
                                                        UIElements::DisplayableChestRoomCell,
                                                        UIElements::ChestRoomUIContainer, bool>,
      public Corvel::Interfaces::IServable<Enum::ChestType, Data::ChestBucket, Data::ChestLibrary> {
public:
    // Authored
    Managers::AdsManager* _adsManager = nullptr;
    UIElements::DisplayableChestPrizeCell* _previewImage = nullptr;
    Engine::Button* _keyRequireButton = nullptr;  // the key video
    Engine::Button* _noThanksButton = nullptr;    // leave without more keys
    Engine::Button* _continueButton = nullptr;    // leave after the key video was used
    Data::ChestLibrary _serviceLibrary;           // a Simple and a Rare entry
    int _attemptNumber = 1;                       // key videos per visit
    float _skipDelay = 3;                         // seconds (scaled) before the no-thanks button changes
    Managers::AudioManager* _audioManager = nullptr;
    Engine::Vector2 _heroIconSize{640, 640};      // native size of a hero's icon, in pixels

    void RequireUpdate(const Packer& args) override { Dispatch(args); }
    void Initialize(const Packer& args) override;
    void Invoke(const Packer& args) override;
    void Close(const Packer& args) override;

    [[nodiscard]] Data::ChestLibrary* ServiceLibrary() const override { return const_cast<Data::ChestLibrary*>(&_serviceLibrary); }
    void SetServiceLibrary(Data::ChestLibrary* library) override {
        if (library) _serviceLibrary = *library;
    }

    // Opens one chest (its toggle turned on).
    void CalculateChests(UIElements::DisplayableChestRoomCell* cell, const Packer& args);
    // After `delay` seconds: the no-thanks button shown when isEnabled, hidden otherwise.
    Engine::Routine EnableSkipAbility(bool isEnabled, float delay);
    void GetKeysCallback(bool success);

    [[nodiscard]] int Attempts() const { return _attempts; }
    [[nodiscard]] bool IsPrizeAchieved() const { return _isPrizeAchieved; }
    [[nodiscard]] std::size_t ChestsToOpen() const { return _chestsToOpen.size(); }

private:
    void OnKeyRequireClicked();

    std::vector<UIElements::DisplayableChestRoomCell*> _chestsToOpen;
    int _attempts = 0;
    bool _isPrizeAchieved = false;
    Packer _adsGetKeys;  // the creation payload, for its KeyFunc
};


}  // namespace Assets::Scripts::Helpers
