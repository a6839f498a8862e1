#pragma once
#include <string>

namespace pwsetup {

// The numeric value of a text as the checkbook's fields are read: blanks
// ignored, an optional sign, digits, a decimal point and an exponent up to
// the first character that cannot continue the number; 0 without a number.
double basic_val(const std::string& text);

}  // namespace pwsetup
