#include "platform/number_text.hpp"

namespace platform {

std::string number_text(long long n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

}  // namespace platform
