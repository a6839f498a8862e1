/*
 * Turns numbers into fixed-width text for table columns, rounding before the width is checked.
 */
#include "pwmain/shell/number_forms.hpp"

#include <cmath>
#include <cstdio>

namespace shell {

namespace {

// With width 7, "123" gets four blanks in front, while "12345678" becomes "%12345678", one
// character longer than its digits.
std::string fit(const std::string& digits, std::size_t width) {
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string format_amount(float value) {
  double rounded = std::round(static_cast<double>(value));  // halves away from zero
  if (rounded == 0) rounded = 0;                            // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", rounded);
  return fit(text, 7);
}

std::string format_percent(float value) {
  // Rounding is done in tenths: 12.34 gives 123 and prints as "  12.3".
  double tenths = std::round(static_cast<double>(value) * 10.0);
  if (tenths == 0) tenths = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return fit(text, 6);
}

}  // namespace shell
