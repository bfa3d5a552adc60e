#pragma once
// Plays the coin sound whenever a raise of the coin channel changes the balance (a cost other than 0); the
// boot's re-announcement of the balance, with a change of 0, stays silent.

#include "Corvel/Legacy/DI/ScriptableDependencyInjection.h"
#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"
#include "Scripts/Enum/CurrencyType.h"
#include "Scripts/Enum/InteractionEvents.h"

namespace Assets::Scripts::Managers {
class AudioManager;
}

namespace Assets::Scripts::Helpers::ObjectServices {

class TransactionHandler final
    : public Corvel::DI::ScriptableDependencyInjection<Enum::InteractionEvents, Enum::CurrencyType, Data::CurrencyTransaction> {
public:
    // Authored
    Managers::AudioManager* _audioManager = nullptr;  // none: nothing plays

    void RequireUpdate(const Packer& args) override;
};

}  // namespace Assets::Scripts::Helpers::ObjectServices
