#pragma once
// Names of enumeration values, for data files that write enum values by name and for log lines.
// An enumeration takes part by specialising EnumNames<E> with a constexpr table of (value, name) pairs, in the
// enumeration's own header, so that whoever sees the enumeration can name its values.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace Assets::Scripts::Enum {

template <class E>
struct EnumNames;  // specialise with: static constexpr std::array<std::pair<E, std::string_view>, N> table

// The value's name, or "" for a value that the table does not list.
template <class E>
[[nodiscard]] constexpr std::string_view NameOf(E value) {
    for (const auto& [entry, name] : EnumNames<E>::table) {
        if (entry == value) return name;
    }
    return {};
}

// The value of that name (exact spelling), or nothing.
template <class E>
[[nodiscard]] constexpr std::optional<E> ValueOf(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::table) {
        if (entryName == name) return entry;
    }
    return std::nullopt;
}

}  // namespace Assets::Scripts::Enum
