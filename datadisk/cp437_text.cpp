#include "datadisk/cp437_text.hpp"

#include <array>
#include <cstdint>

namespace datadisk {

namespace {

// U+00A0 to U+00FF in code page 437, or the nearest ASCII character where
// code page 437 has none.
constexpr std::array<std::uint8_t, 96> latin1_codes = {
    ' ',  0xAD, 0x9B, 0x9C, '?',  0x9D, '|',  0x15, '"',  'c',  0xA6, 0xAE, 0xAA, '-',  'r',  '-',   // A0
    0xF8, 0xF1, 0xFD, '3',  '\'', 0xE6, 0x14, 0xFA, ',',  '1',  0xA7, 0xAF, 0xAC, 0xAB, '?',  0xA8,  // B0
    'A',  'A',  'A',  'A',  0x8E, 0x8F, 0x92, 0x80, 'E',  0x90, 'E',  'E',  'I',  'I',  'I',  'I',   // C0
    'D',  0xA5, 'O',  'O',  'O',  'O',  0x99, 'x',  'O',  'U',  'U',  'U',  0x9A, 'Y',  '?',  0xE1,  // D0
    0x85, 0xA0, 0x83, 'a',  0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,  // E0
    'd',  0xA4, 0x95, 0xA2, 0x93, 'o',  0x94, 0xF6, 'o',  0x97, 0xA3, 0x96, 0x81, 'y',  '?',  0x98,  // F0
};

char stand_in(char32_t c) {
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
      return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
      return '"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
      return '-';
    case 0x2026:
      return '.';
    case 0x20AC:
      return 'E';  // the euro sign, which code page 437 lacks
    default:
      return '?';
  }
}

// The next code point of `s` from `i`, which moves past it; a byte that
// does not start a whole sequence counts as U+FFFD.
char32_t next_code_point(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b = byte(i++);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b < 0x80) return b;
  if (more == 0 || i + static_cast<std::size_t>(more) > s.size()) return 0xFFFD;
  char32_t c = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

}  // namespace

std::string cp437_from_utf8(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = next_code_point(utf8, i);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
      out += ' ';
    else if (c < 0x7F)
      out += static_cast<char>(c);
    else if (c <= 0xFF)
      out += static_cast<char>(latin1_codes[c - 0xA0]);
    else
      out += stand_in(c);
  }
  return out;
}

}  // namespace datadisk
