#pragma once
#include <string>

namespace pwtool {

// A number as plain digits with a dot and `decimals` decimals; empty when it
// is not finite (an overflowed sum has no digits).
std::string plain_number(double value, int decimals);

}  // namespace pwtool
