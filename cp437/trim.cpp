/*
 * Drops trailing spaces only, so an all-blank text becomes empty.
 */
#include "cp437/trim.hpp"

namespace cp437 {

std::string trim_right(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

}  // namespace cp437
