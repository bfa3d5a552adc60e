#pragma once
// AchievementService: counts achievements. It answers every counting question (from the achievement
// manager) with whether that counter has just reached its target, and recomputes the "own every hero of a
// kind" counters whenever a hero purse changes on the hero channel.
//
// The counters are the data manager's library (taken when enabled, with their stored values); a count is
// stored at once. The hero channel must outlive the component; its handler is removed when disabled.

#include <vector>

#include "Corvel/Legacy/DI/CallbackDependencyInjection.h"
#include "Scripts/Data/CollectibleAchievement.h"
#include "Scripts/Data/SO/SOLibs/ShopSO/ItemLibrary.h"
#include "Scripts/Data/SO/SOTransactions/ItemTransaction.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Assets::Scripts::Managers {
class DataManager;
}  // namespace Assets::Scripts::Managers

namespace Assets::Scripts {

class AchievementService
    : public Corvel::DI::CallbackDependencyInjection<Enum::InteractionEvents, Engine::Component*, bool> {
public:
    // Authored
    Managers::DataManager* _dataManager = nullptr;
    std::vector<const Data::ItemLibrary*> _itemLibraries;  // the hero catalogues, one per kind
    Data::ItemTransaction* _itemTransaction = nullptr;
    // The event that breaks a winning streak (the WinInRow counter); Default: none.
    Enum::InteractionEvents _revokeEvent = Enum::InteractionEvents::Default;

    // Counts the request's event; true when its counter has just been completed.
    bool RequireUpdate(const Packer& request) override;
    // The counter of the event, or nullptr.
    [[nodiscard]] Data::CollectibleAchievement* GetAchievement(Enum::InteractionEvents event) const;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // Sets (collected >= 0) or counts one (collected < 0) on the event's counter; true on completion.
    bool AddAchievement(Enum::InteractionEvents event, int collected, int targetCount);
    bool Revoke();
    // True, and one past the target, when the current counter stands exactly at its target.
    bool Completes();
    void HandleTransactionAchievement(const Data::ItemTransaction::Packer& change);

    Data::CollectibleAchievementLibrary* _achievements = nullptr;
    Data::CollectibleAchievement* _achievement = nullptr;
    const Data::PlayerItemPurseBucket* _purse = nullptr;
    const Data::ItemLibrary* _itemLibrary = nullptr;
};

}  // namespace Assets::Scripts
