#pragma once
// A purse: a keyed balance (a number of coins, or the owned heroes of one kind) kept in a keyed library
// inside the player record and saved with it. Changes go through a Transaction, which checks them first.

#include <type_traits>
#include <utility>

#include "Corvel/Legacy/LibS/ParametersBucket.h"

namespace Corvel::Currencies {

template <class TCurrency, class TEvent, class TValue>
class PurseBucket : public LibS::ParametersBucket<TCurrency> {
    static_assert(std::is_enum_v<TCurrency> && std::is_enum_v<TEvent>, "purse keys and events are enumerations");

public:
    // Authored
    // The event a transaction raises for a change of this purse.
    TEvent AchievementEvent{};

    // The balance starts at its zero value (0, or no heroes).
    PurseBucket(TCurrency key, TEvent transactionEvent) : AchievementEvent(transactionEvent) { this->_key = key; }

    [[nodiscard]] const TValue& Valuation() const { return _value; }
    [[nodiscard]] TValue& Valuation() { return _value; }
    void SetValuation(TValue value) { _value = std::move(value); }

protected:
    TValue _value{};
};

}  // namespace Corvel::Currencies
