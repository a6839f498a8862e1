/*
 * Converts stored text to UTF-8 and pads it by characters instead of bytes.
 */
#include "pwtool/disk/utf8_text.hpp"

#include "cp437/utf8.hpp"

namespace pwtool {

std::string Utf8Text::operator()(const std::string& stored) const { return cp437::to_utf8(stored); }

std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  // Continuation bytes, 10xxxxxx, are skipped: é is C3 A9 and counts once.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string padded(const std::string& utf8, std::size_t width) {
  std::size_t n = characters(utf8);
  return n >= width ? utf8 : utf8 + std::string(width - n, ' ');
}

}  // namespace pwtool
