#pragma once
// Numbers as the round screens show them: '.' as the decimal point whatever the machine's locale, the
// shortest text that reads back as the same value, and speeds rounded to three decimals with halves to even.

#include <string>

namespace Assets::Scripts::Helpers {

// "2", "4.5", "2.346": the shortest round-trip form, never an exponent for the values a screen shows.
[[nodiscard]] std::string NumberText(double value);
// `value` rounded to `decimals` places, an exact half going to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value, int decimals = 3);

}  // namespace Assets::Scripts::Helpers
