#pragma once
#include <string>

#include "datadisk/records.hpp"

namespace testing_support {

// Every month of both sheets in a `pwdata3` file: item 17 is the sum of items
// 2 to 16 and item 18 is item 1 less item 17, exactly, in single precision.
// Empty when they hold, else the first month that breaks them.
std::string month_totals_problem(const datadisk::Bytes& item_amounts);

}  // namespace testing_support
