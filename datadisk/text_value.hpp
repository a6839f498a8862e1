#pragma once
#include <string>

namespace datadisk {

// The numeric value of a text, as typed answers and the checkbook's fields
// are read: blanks ignored, an optional sign, digits, a decimal point and an
// exponent up to the first character that cannot continue the number; 0
// without a number.
double text_value(const std::string& text);

}  // namespace datadisk
