/*
 * Rounds amounts and percentages and turns them into right-aligned text. Rounding is kept apart
 * from formatting, so the shown value can also be had as a number; values that are not finite skip
 * both and become a marked word.
 */
#include "budget/number_forms.hpp"

#include <cmath>
#include <cstdio>

namespace budget {

namespace {

// Text exactly as wide as the field still fits, as "-999999" does in 7.
std::string fit(const std::string& digits, std::size_t width) {
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

// An overflowed sum has no digits to show: the overflow mark and its name.
std::string not_finite(double value) {
  if (std::isnan(value)) return "%NAN";
  return value < 0 ? "%-INF" : "%INF";
}

}  // namespace

double shown_amount(float value) {
  double rounded = std::round(static_cast<double>(value));  // halves away from zero
  return rounded == 0 ? 0 : rounded;                        // no "-0"
}

double shown_percent(float value) {
  // 12.25 becomes 122.5, then 123, and 12.3 after the division.
  double tenths = std::round(static_cast<double>(value) * 10.0);
  return tenths == 0 ? 0 : tenths / 10.0;
}

std::string format_amount(float value) {
  if (!std::isfinite(value)) return not_finite(value);
  // The largest float has 39 digits; with a sign and the closing null that is 41 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", shown_amount(value));
  return fit(text, 7);
}

std::string format_percent(float value) {
  if (!std::isfinite(value)) return not_finite(value);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", shown_percent(value));
  return fit(text, 6);
}

std::string short_number_form(double value, int decimals) {
  if (!std::isfinite(value)) return not_finite(value);
  char text[32];
  std::snprintf(text, sizeof text, "%%%.*E", decimals, value);
  return text;
}

}  // namespace budget
