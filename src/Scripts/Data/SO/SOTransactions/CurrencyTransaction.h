#pragma once
// The coin channel: every change of the coin balance goes through IsCompleted, which refuses a change that
// would bring the balance below 0 and otherwise applies it and raises it on the channel. A gain is raised
// with SaveRequired (the data manager then saves the record); a spending or a change of 0 is not.

#include "Corvel/Legacy/Currencies/Transaction.h"
#include "Scripts/Data/Purses.h"

namespace Assets::Scripts::Data {

class CurrencyTransaction : public Corvel::Currencies::Transaction<Enum::CurrencyType, Enum::InteractionEvents,
                                                                   PlayerCurrencyPurseBucket, int> {
public:
    // Raises Event = the purse's event, Message = the new balance in decimal, Cost = the amount,
    // SaveRequired = (amount > 0). False, with nothing changed or raised, when the balance would go below 0.
    bool IsCompleted(PlayerCurrencyPurseBucket& customer, const int& value) override;

private:
    bool _saveRequired = false;
};

}  // namespace Assets::Scripts::Data
