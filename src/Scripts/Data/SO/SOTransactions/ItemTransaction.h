#pragma once
// The hero channel: IsCompleted adds to a hero purse every listed hero it does not hold yet and raises the
// change (Sender = the purse's kind), with SaveRequired when a hero was added, and answers true; an empty
// list re-announces the purse without a save. A list that names None or a value that is not a hero is refused
// whole: false, the purse unchanged and nothing raised.

#include <vector>

#include "Corvel/Legacy/Currencies/Transaction.h"
#include "Scripts/Data/Purses.h"

namespace Assets::Scripts::Data {

class ItemTransaction : public Corvel::Currencies::Transaction<Enum::ProductionType, Enum::InteractionEvents,
                                                               PlayerItemPurseBucket, std::vector<Enum::PersonType>> {
public:
    bool IsCompleted(PlayerItemPurseBucket& customer, const std::vector<Enum::PersonType>& value) override;

private:
    bool _saveRequired = false;
};

}  // namespace Assets::Scripts::Data
