#pragma once
#include <string>

namespace platform {

// The platform's number-to-text form: a blank in place of the sign when not
// negative, the digits, one blank behind.
std::string number_text(long long n);

}  // namespace platform
