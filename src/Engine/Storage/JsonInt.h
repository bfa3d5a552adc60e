#pragma once
// Reading a JSON number as an `int`, for every file the player or the editor can change.
//
// nlohmann keeps a positive integer as unsigned 64-bit, and reading that as a signed type wraps round
// (18446744073709551615 would read as -1), so the range is checked on the stored type itself.

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace Engine {

// The value as an int; nullopt when it is not an integer or lies outside the int range.
[[nodiscard]] inline std::optional<int> JsonToInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace Engine
