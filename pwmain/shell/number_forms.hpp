#pragma once
#include <string>

namespace shell {

// "#######": rounded, right-aligned in 7 columns; too wide: "%" and the number.
std::string format_amount(float value);
// "####.#": one decimal, right-aligned in 6 columns; too wide: "%" and the number.
std::string format_percent(float value);

}  // namespace shell
