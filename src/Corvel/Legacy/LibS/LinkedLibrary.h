#pragma once
// A keyed library held inside a component, another asset or a record, or built at run time: a value that is
// copied and saved with its owner. It starts with an empty list, never a missing one.
// Lookup rules: KeyedContent.h.

#include "Corvel/Legacy/LibS/KeyedContent.h"

namespace Corvel::LibS {

template <class TKey, class TBucket>
class LinkedLibrary : public detail::KeyedContent<TKey, TBucket> {};

}  // namespace Corvel::LibS
