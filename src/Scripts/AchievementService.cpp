/*
 * Counts events towards achievements and tells whether one has just been completed. Single events
 * and item transactions both go through AddAchievement, which selects the counter in _achievement,
 * changes it and lets Completes judge it, so a counter must be selected before Completes runs.
 * Subscribe fetches the counters; without them each lookup gives null and requests answer false.
 */
#include "Scripts/AchievementService.h"

#include <string>

#include "Engine/Log.h"
#include "Scripts/Enum/InteractionEvents.h"
#include "Scripts/Enum/ProductionType.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts {

using Enum::InteractionEvents;

void AchievementService::Subscribe() {
    CallbackDependencyInjection::Subscribe();
    if (_itemTransaction) {
        _itemTransaction->AddOnTriggered(
            Data::ItemTransaction::Handler::Bind<&AchievementService::HandleTransactionAchievement>(*this));
    }
    _achievements = _dataManager ? &_dataManager->LoadAchievements() : nullptr;
}

void AchievementService::Unsubscribe() {
    CallbackDependencyInjection::Unsubscribe();
    if (_itemTransaction) {
        _itemTransaction->RemoveOnTriggered(
            Data::ItemTransaction::Handler::Bind<&AchievementService::HandleTransactionAchievement>(*this));
    }
}

Data::CollectibleAchievement* AchievementService::GetAchievement(InteractionEvents event) const {
    return _achievements ? _achievements->Item(event) : nullptr;
}

bool AchievementService::RequireUpdate(const Packer& request) {
    if (request.Event == _revokeEvent && _revokeEvent != InteractionEvents::Default) return Revoke();
    // -1 means count one more, and 0 leaves the target as it is.
    return AddAchievement(request.Event, -1, 0);
}

bool AchievementService::Revoke() {
    // A streak that reached its target stays; an unfinished one starts again, in memory only, so the stored
    // streak comes back at the next start.
    _achievement = GetAchievement(InteractionEvents::WinInRow);
    if (!_achievement) return false;
    // Also holds for a counter already moved past its target by Completes.
    if (_achievement->CurrentValue >= _achievement->TargetCount) return false;
    _achievement->CurrentValue = 0;
    return Completes();
}

bool AchievementService::AddAchievement(InteractionEvents event, int collected, int targetCount) {
    _achievement = GetAchievement(event);
    if (!_achievement) return false;
    if (targetCount > 0) _achievement->TargetCount = targetCount;
    if (collected >= 0) {
        // A given total replaces the count outright and is not saved here.
        _achievement->CurrentValue = collected;
    } else if (_achievement->CurrentValue < _achievement->TargetCount) {
        _achievement->CurrentValue += 1;
        // Saved before Completes adds its extra step, so that step never reaches this save. With a
        // target of 3, the third event stores 3, answers true and leaves 4 in memory; a fourth
        // changes nothing and answers false.
        if (_dataManager) _dataManager->SaveAchievement(*_achievements, event);
    }
    return Completes();
}

bool AchievementService::Completes() {
    if (_achievement->CurrentValue != _achievement->TargetCount) return false;
    // One past the target, in memory only: the counter answers true once per run.
    _achievement->CurrentValue += 1;
    return true;
}

void AchievementService::HandleTransactionAchievement(const Data::ItemTransaction::Packer& change) {
    const Enum::ProductionType kind = change.Sender;
    _itemLibrary = nullptr;
    for (const Data::ItemLibrary* library : _itemLibraries) {
        if (library && library->Type == kind) {
            _itemLibrary = library;
            break;
        }
    }
    _achievement = GetAchievement(change.Event);
    _purse = _dataManager ? _dataManager->PlayerData().ItemPurses.Item(kind) : nullptr;
    if (!_itemLibrary || !_achievement || !_purse) {
        Engine::Log::Error("There is no " + std::string(Enum::NameOf(kind)) + " " + std::string(Enum::NameOf(change.Event)));
        return;
    }
    // An achievement without a target asks for the whole library: 12 items give a target of 12.
    // AddAchievement writes it into the counter, so later transactions find it set.
    const int target = _achievement->TargetCount > 0 ? _achievement->TargetCount
                                                     : static_cast<int>(_itemLibrary->Content().size());
    (void)AddAchievement(change.Event, static_cast<int>(_purse->Valuation().size()), target);
}

}  // namespace Assets::Scripts
