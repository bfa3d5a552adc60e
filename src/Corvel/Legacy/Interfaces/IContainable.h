#pragma once
// The entry and library interfaces of keyed libraries (ParametersBucket, Library, LinkedLibrary).

#include <vector>

namespace Corvel::Interfaces {

// An entry with a key.
template <class TKey>
class IInclusable {
public:
    virtual ~IInclusable() = default;
    [[nodiscard]] virtual TKey Key() const = 0;
    virtual void SetKey(TKey key) = 0;

protected:
    IInclusable() = default;
    IInclusable(const IInclusable&) = default;
    IInclusable& operator=(const IInclusable&) = default;
};

// An ordered list of entries looked up by key. Lookups scan from the start and compare keys with ==.
// Entries are held by value, so TBucket is a concrete entry type; pointers returned by Item and Each stay
// valid until the content is replaced or resized.
template <class TKey, class TBucket>
class IContainable {
public:
    virtual ~IContainable() = default;

    // The entry list itself, not a copy.
    [[nodiscard]] virtual std::vector<TBucket>& Content() = 0;
    [[nodiscard]] virtual const std::vector<TBucket>& Content() const = 0;
    virtual void SetContent(std::vector<TBucket> content) = 0;
    // The first entry whose key equals `key`, or nullptr.
    [[nodiscard]] virtual TBucket* Item(const TKey& key) = 0;
    [[nodiscard]] virtual const TBucket* Item(const TKey& key) const = 0;
    // Puts a copy of `entry` in the place of every entry whose key equals `key`; adds nothing.
    virtual void SetItem(const TKey& key, const TBucket& entry) = 0;
    [[nodiscard]] virtual bool Has(const TKey& key) const = 0;
    // Every entry whose key equals `key`, in list order; empty when none does.
    [[nodiscard]] virtual std::vector<TBucket*> Each(const TKey& key) = 0;

protected:
    IContainable() = default;
    IContainable(const IContainable&) = default;
    IContainable& operator=(const IContainable&) = default;
};

}  // namespace Corvel::Interfaces
