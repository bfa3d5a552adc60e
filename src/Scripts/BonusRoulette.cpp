/*
 * Turns the transition's events into a single roulette payout. Setup stores the level type, the
 * first-battle flag and the gain; start reads the first two to decide on the interstitial, so
 * setup has to come before it. Start also subscribes the two payout handlers, and a stop, a skip
 * or the close event takes them off again.
 */
#include "Scripts/BonusRoulette.h"

#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Enum/RoundInfoEnum.h"
#include "Scripts/Managers/DataManager.h"

namespace Assets::Scripts {

using Controllers::RouletteViewUI;
using Enum::LevelManagerEvents;

namespace {
// The handler is rebuilt from the same method and object for Add and for Remove, so the two match
// and no handle has to be stored.
RouletteViewUI::StoppedHandler StoppedOf(BonusRoulette& self) {
    return RouletteViewUI::StoppedHandler::Bind<&BonusRoulette::OnRouletteStopped>(self);
}
RouletteViewUI::SkippedHandler SkippedOf(BonusRoulette& self) {
    return RouletteViewUI::SkippedHandler::Bind<&BonusRoulette::OnRouletteSkipped>(self);
}
}  // namespace

void BonusRoulette::RequireUpdate(const Packer& args) {
    switch (args.Event) {
    case LevelManagerEvents::OnStateCreated:
        if (_rouletteView) _rouletteView->InitRoulette(_buckets);
        break;
    case LevelManagerEvents::OnSetupStateLoaded: {
        _currentLevelType = args.ManagerType;
        // Without a data manager the count reads as 0, so the battle is handled as a first battle.
        const int passed = _dataManager ? _dataManager->PlayerData().PassedBattleCount : 0;
        _isFirstBattle = passed == 0;
        if (args.RoundInfo == Enum::RoundInfoEnum::FirstBattleRound) _levelCounter = 0;
        else ++_levelCounter;
        const Data::BattleRatesBucket* rates = _rouletteRates.Item(_isFirstBattle);
        _rates = rates ? rates->Ratios : std::vector<int>{};
        // With rates 100, 200, 300 the first round gives 100 and the next two setups 200 and 300;
        // a fourth leaves 300. An empty table leaves the authored gain.
        if (_levelCounter >= 0 && _levelCounter < static_cast<int>(_rates.size()))
            _gainValue = _rates[static_cast<std::size_t>(_levelCounter)];
        if (_rouletteView) _rouletteView->SetReward(_gainValue);
        break;
    }
    case LevelManagerEvents::OnStartStateLoaded:
        if (!_rouletteView) break;
        _rouletteView->AllowInterstitial(_currentLevelType != Enum::LevelManagerEnum::TowerType && !_isFirstBattle);
        _rouletteView->SetButtonsInteractable(true);
        _rouletteView->RotateCursor();
        _rouletteView->OnRouletteStopped.Add(StoppedOf(*this));
        _rouletteView->OnRouletteSkipped.Add(SkippedOf(*this));
        break;
    case LevelManagerEvents::OnCloseStateLoaded:
        if (!_rouletteView) break;
        _rouletteView->StopRoullete();
        RemovePayoutHandlers();
        break;
    default:
        break;
    }
}

void BonusRoulette::OnRouletteStopped(const RouletteViewUI::StoppedPacker& args) {
    const Data::PresentBucket* bucket = _buckets.Item(args.Sender);
    // A gain of 200 on a section with ratio 3 pays 600; a sender without a row pays 200.
    Pay(_gainValue * (bucket ? bucket->Ratio : 1));
    if (_rouletteView) RemovePayoutHandlers();
}

void BonusRoulette::OnRouletteSkipped() {
    Pay(_gainValue);
    if (_rouletteView) RemovePayoutHandlers();
}

void BonusRoulette::Pay(int amount) {
    if (!_transaction || !_dataManager) return;
    _transaction->IsCompleted(_dataManager->PlayerData().CoinBucket, amount);
}

// Dereferences the view without a check, so callers test _rouletteView first.
void BonusRoulette::RemovePayoutHandlers() {
    _rouletteView->OnRouletteStopped.Remove(StoppedOf(*this));
    _rouletteView->OnRouletteSkipped.Remove(SkippedOf(*this));
}

}  // namespace Assets::Scripts
