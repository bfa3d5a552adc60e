#include "Scripts/Data/SO/SOTransactions/ItemTransaction.h"

namespace Assets::Scripts::Data {

bool ItemTransaction::IsCompleted(PlayerItemPurseBucket& customer, const std::vector<Enum::PersonType>& value) {
    _customer = &customer;
    _value = value;
    _saveRequired = false;
    // A value that is not a hero would make every later save of the record fail: refused, nothing raised.
    for (Enum::PersonType hero : value)
        if (!Enum::IsHero(hero)) return false;

    for (Enum::PersonType hero : value) {
        if (customer.Holds(hero)) continue;
        customer.Valuation().push_back(hero);
        _saveRequired = true;
    }

    Packer change;
    change.Event = customer.AchievementEvent;
    change.Sender = customer.Key();
    change.SaveRequired = _saveRequired;
    Invoke(change);
    return true;
}

}  // namespace Assets::Scripts::Data
