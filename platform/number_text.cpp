#include "platform/number_text.hpp"

namespace platform {

std::string number_text(long long n) {
  std::string text(1, n < 0 ? '-' : ' ');
  text += std::to_string(n < 0 ? -n : n);
  text += ' ';
  return text;
}

std::vector<PlacedText> error_number_lines(const std::string& label, long long code, long long free_memory,
                                           long long reference) {
  return {{8, 29, label + number_text(code)},
          {9, 29, "   FREE MEMORY: " + number_text(free_memory)},
          {10, 29, "REFERENCE CODE: " + number_text(reference)},
          {13, 21, "** Look Up BASIC error code " + number_text(code) + "**"}};
}

}  // namespace platform
