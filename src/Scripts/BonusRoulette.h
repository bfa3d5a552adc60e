#pragma once
// The payer of the win panel's roulette: hears the transition state, chooses the visit's base gain from the
// battle's gain table (one table for a player who has passed no battle, one for everyone else), starts and
// stops the roulette, and pays through the coin channel: the gain times the stopped section's multiplier
// after a watched video, or the plain gain on a skip. A payout takes both payout handlers off the view, so
// a visit pays once whatever the view raises afterwards. Handlers left on the view by a destroyed payer are skipped (they are tracked).
//
//   OnStateCreated       the sections are handed to the view (once)
//   OnSetupStateLoaded   the gain: the transition's position in the battle (0 at the battle's first round)
//                        indexes the table; past its end the previous gain stays
//   OnStartStateLoaded   interstitial on skip allowed unless after the tower or in the first battle; the
//                        cursor swings; the payout handlers are subscribed
//   OnCloseStateLoaded   the cursor stops where it stands; the payout handlers are removed

#include <vector>

#include "Corvel/Legacy/DI/InterfaceDependencyInjection.h"
#include "Scripts/Controllers/UIControllers/RouletteViewUI.h"
#include "Scripts/Data/RewardsData.h"
#include "Scripts/Enum/LevelManagerEnum.h"
#include "Scripts/Enum/LevelManagerEvents.h"

namespace Assets::Scripts::Data {
class CurrencyTransaction;
}
namespace Assets::Scripts::Managers {
class DataManager;
}

namespace Assets::Scripts {

class BonusRoulette : public Corvel::DI::InterfaceDependencyInjection<Enum::LevelManagerEvents> {
public:
    // Authored
    Controllers::RouletteViewUI* _rouletteView = nullptr;
    Data::CurrencyTransaction* _transaction = nullptr;  // the coin channel; an asset that outlives the scene
    int _gainValue = 600;                               // coins
    Data::RouletteViewLibrary _buckets;
    Data::BattleRatesLibrary _rouletteRates;
    Managers::DataManager* _dataManager = nullptr;

    void RequireUpdate(const Packer& args) override;
    void OnRouletteStopped(const Controllers::RouletteViewUI::StoppedPacker& args);
    void OnRouletteSkipped();

    [[nodiscard]] int GainValue() const { return _gainValue; }
    [[nodiscard]] int LevelCounter() const { return _levelCounter; }
    [[nodiscard]] bool IsFirstBattle() const { return _isFirstBattle; }

private:
    void Pay(int amount);
    void RemovePayoutHandlers();

    Enum::LevelManagerEnum _currentLevelType{};
    int _levelCounter = 0;
    std::vector<int> _rates;
    bool _isFirstBattle = false;
};

}  // namespace Assets::Scripts
