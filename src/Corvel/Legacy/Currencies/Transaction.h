#pragma once
// A transaction: a channel asset that changes a purse after checking the change, then raises the change on
// itself so that the data manager, the achievements and the editor-wired listeners hear it.
//
// Every concrete IsCompleted(customer, value) keeps this contract, which its callers rely on:
//  1. store `customer` in _customer and `value` in _value (kept until the next request, also after a refusal);
//  2. decide whether the change is allowed before changing anything;
//  3. if not: leave the purse unchanged, raise nothing, return false;
//  4. else apply the change to the purse's Valuation, Invoke a payload whose Event is the purse's
//     AchievementEvent and whose other fields describe the change (at least SaveRequired), return true.
// The handlers run inside IsCompleted, before it returns.

#include <type_traits>

#include "Corvel/Legacy/Currencies/PurseBucket.h"
#include "Corvel/Legacy/DI/DIConnector.h"

namespace Corvel::Currencies {

template <class TCurrency, class TEvent, class TBucket, class TValue>
class Transaction : public DI::DIConnector<TCurrency, TEvent> {
    static_assert(std::is_base_of_v<PurseBucket<TCurrency, TEvent, TValue>, TBucket>,
                  "a transaction changes a PurseBucket of its currency, event and value types");

public:
    // Applies `value` to `customer` when allowed; see the contract above.
    virtual bool IsCompleted(TBucket& customer, const TValue& value) = 0;

protected:
    TBucket* _customer = nullptr;  // the purse of the latest request; not owned
    TValue _value{};               // the amount of the latest request
};

}  // namespace Corvel::Currencies
