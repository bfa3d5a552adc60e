#pragma once
// A keyed library that is an editor data asset of its own (levels, heroes, countries, rivals...). Its
// entries are the asset's stored data, in the author's order; an asset without entries holds an empty list.
// Lookup rules: KeyedContent.h.

#include "Corvel/Legacy/LibS/KeyedContent.h"
#include "Engine/Object.h"

namespace Corvel::LibS {

template <class TKey, class TBucket>
class Library : public Engine::Asset, public detail::KeyedContent<TKey, TBucket> {};

}  // namespace Corvel::LibS
