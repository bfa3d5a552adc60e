#pragma once
// The content and lookups shared by Library and LinkedLibrary. Every lookup is a linear scan from index 0
// comparing each entry's Key() with the looked-up key: no index, no cache, so the author's order decides
// which of two entries with the same key is found. A missing key is not an error: Item yields nullptr, Has
// false, Each an empty list, SetItem changes nothing.

#include <type_traits>
#include <utility>
#include <vector>

#include "Corvel/Legacy/Interfaces/IContainable.h"

namespace Corvel::LibS::detail {

template <class TKey, class TBucket>
class KeyedContent : public Interfaces::IContainable<TKey, TBucket> {
public:
    [[nodiscard]] std::vector<TBucket>& Content() override { return _content; }
    [[nodiscard]] const std::vector<TBucket>& Content() const override { return _content; }
    void SetContent(std::vector<TBucket> content) override { _content = std::move(content); }

    [[nodiscard]] TBucket* Item(const TKey& key) override { return Find(_content, key); }
    [[nodiscard]] const TBucket* Item(const TKey& key) const override { return Find(_content, key); }

    void SetItem(const TKey& key, const TBucket& entry) override {
        for (TBucket& b : _content)
            if (b.Key() == key) b = entry;
    }

    [[nodiscard]] bool Has(const TKey& key) const override { return Find(_content, key) != nullptr; }

    [[nodiscard]] std::vector<TBucket*> Each(const TKey& key) override {
        std::vector<TBucket*> out;
        for (TBucket& b : _content)
            if (b.Key() == key) out.push_back(&b);
        return out;
    }

protected:
    // Checked here rather than on the class, so that a library may be declared before its entry type is complete.
    KeyedContent() {
        static_assert(std::is_base_of_v<Interfaces::IInclusable<TKey>, TBucket>, "a library entry is an IInclusable");
    }

    std::vector<TBucket> _content;  // the entries in the author's order

private:
    template <class V>
    static auto Find(V& content, const TKey& key) -> decltype(&content[0]) {
        for (auto& b : content)
            if (b.Key() == key) return &b;
        return nullptr;
    }
};

}  // namespace Corvel::LibS::detail
