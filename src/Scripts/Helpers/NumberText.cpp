#include "Scripts/Helpers/NumberText.h"

#include <charconv>
#include <cmath>

namespace Assets::Scripts::Helpers {

std::string NumberText(double value) {
    if (value == 0) return "0";  // also -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    // Shortest fixed form can still be long for tiny values; the general form keeps it round-trip as well.
    if (text.size() > 24) {
        const auto general = std::to_chars(buffer, buffer + sizeof buffer, value);
        text.assign(buffer, general.ptr);
    }
    return text;
}

double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    // A product within a hair of .5 counts as a half: 2.0005 * 1000 is 2000.4999999999998 in binary.
    constexpr double kHair = 1e-9;
    if (std::fabs(rest - 0.5) <= kHair) {
        if (std::fmod(whole, 2.0) != 0) whole += 1;
    } else if (rest > 0.5) {
        whole += 1;
    }
    return whole / scale;
}

}  // namespace Assets::Scripts::Helpers
