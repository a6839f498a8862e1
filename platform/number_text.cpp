/*
 * Formats an integer with a sign place and a trailing blank.
 */
#include "platform/number_text.hpp"

namespace platform {

std::string number_text(long long n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text += std::to_string(n < 0 ? -n : n);
  text += ' ';
  return text;
}

}  // namespace platform
