#pragma once
// The base of every library entry: a label and a key. A new entry has no name and the key's zero value
// (0, false, the enumeration's value 0, or no object); subclasses add their parameters as fields.

#include <string>

#include "Corvel/Legacy/Interfaces/IContainable.h"

namespace Corvel::LibS {

template <class TKey>
class ParametersBucket : public Interfaces::IInclusable<TKey> {
public:
    // Authored
    // The entry's label. No lookup reads it; level-progress and achievement entries use it as their
    // preference key.
    std::string Name;

    [[nodiscard]] TKey Key() const override { return _key; }
    void SetKey(TKey key) override { _key = key; }

protected:
    TKey _key{};  // authored, or set by a subclass's constructor
};

}  // namespace Corvel::LibS
