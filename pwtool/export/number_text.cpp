/*
 * Formats a double with snprintf; 400 bytes leave room for its up to 309 integer digits.
 */
#include "pwtool/export/number_text.hpp"

#include <cmath>
#include <cstdio>

namespace pwtool {

std::string plain_number(double value, int decimals) {
  if (!std::isfinite(value)) return "";
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace pwtool
