/*
 * Decodes and encodes UTF-8 one sequence at a time. Decoding goes through utf8_sequence_length, so
 * the check for malformed text and the reading of code points agree on what is well formed. They
 * part only in what a bad byte does: first_malformed stops there, while next_code_point yields
 * U+FFFD and goes on.
 */
#include "cp437/utf8_codec.hpp"

#include <cstdint>

namespace cp437 {

std::size_t utf8_sequence_length(const std::string& text, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  std::uint8_t b = at(i);
  if (b < 0x80) return 1;
  // C0 and C1 could only start overlong forms and F5 upwards lies past U+10FFFF, so they give 0,
  // as does a continuation byte, 80 to BF.
  std::size_t n = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b < 0xF5 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  // The second byte bounds what the first allows: no overlong form, no
  // surrogate, nothing past U+10FFFF.
  std::uint8_t second = at(i + 1);
  if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) || (b == 0xF0 && second < 0x90) ||
      (b == 0xF4 && second >= 0x90))
    return 0;
  return n;
}

char32_t next_code_point(const std::string& text, std::size_t& i) {
  std::size_t n = utf8_sequence_length(text, i);
  if (n == 0) {
    // One byte only, so that a good sequence right after the bad byte is still found.
    ++i;
    return 0xFFFD;
  }
  auto b = static_cast<std::uint8_t>(text[i]);
  // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. C3
  // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
  i += n;
  return c;
}

std::optional<std::size_t> first_malformed(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = utf8_sequence_length(text, i);
    if (n == 0) return i;
    i += n;
  }
  return std::nullopt;
}

bool well_formed_utf8(const std::string& text) { return !first_malformed(text); }

std::vector<char32_t> code_points(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) out.push_back(next_code_point(text, i));
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

std::string utf8_of(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

}  // namespace cp437
