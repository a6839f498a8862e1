#pragma once
#include "budget/index.hpp"

namespace pwtool {

// The month names of the program disk's screen texts; index 0 unused. The
// tool reads no program disk.
inline constexpr budget::Numbered<const char*, budget::month_count> month_names = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December",
};

}  // namespace pwtool
