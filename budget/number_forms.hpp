#pragma once
#include <string>

namespace budget {

// The values the two forms show: an amount rounded to a whole number, a
// percentage to one decimal, halves away from zero; never -0.
double shown_amount(float value);
double shown_percent(float value);

// "#######": rounded, right-aligned in 7 columns; too wide: "%" and the number in full.
std::string format_amount(float value);
// "####.#": one decimal, right-aligned in 6 columns; too wide: "%" and the number in full.
std::string format_percent(float value);
// The short form a too-wide number takes when its row has no room: "%1.2E+12",
// or "%1E+12" with no decimals when even that leaves no room.
std::string short_number_form(double value, int decimals = 1);

// Stands for a percentage that cannot be shown.
inline constexpr const char* percent_mark = "*****";

}  // namespace budget
