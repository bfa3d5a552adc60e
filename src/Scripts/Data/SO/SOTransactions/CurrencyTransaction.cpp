#include "Scripts/Data/SO/SOTransactions/CurrencyTransaction.h"

#include <cstdint>
#include <string>

namespace Assets::Scripts::Data {

bool CurrencyTransaction::IsCompleted(PlayerCurrencyPurseBucket& customer, const int& value) {
    _customer = &customer;
    _value = value;
    _saveRequired = false;

    // Computed wide so that a huge gain is refused instead of wrapping into a negative balance.
    const std::int64_t balance = static_cast<std::int64_t>(customer.Valuation()) + value;
    if (balance < 0 || balance > INT32_MAX) return false;

    _saveRequired = value > 0;
    customer.SetValuation(static_cast<int>(balance));

    Packer change;
    change.Event = customer.AchievementEvent;
    change.Message = std::to_string(balance);
    change.Cost = value;
    change.SaveRequired = _saveRequired;
    Invoke(change);
    return true;
}

}  // namespace Assets::Scripts::Data
