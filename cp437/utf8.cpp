#include "cp437/utf8.hpp"

#include "cp437/glyphs.hpp"
#include "cp437/stand_ins.hpp"
#include "cp437/utf8_codec.hpp"

namespace cp437 {

namespace {

// Code 127, the house, which text fields take like every code of 32 or more.
constexpr std::size_t house = 0x7F;

// The code of a Latin-1 character in the table, its upper half first (the
// control range holds only the pilcrow and the section sign); 0 for none.
unsigned char latin1_code(char32_t c) {
  for (int i = 0x80; i < 256; ++i)
    if (glyphs[static_cast<std::size_t>(i)] == c) return static_cast<unsigned char>(i);
  for (int i = 1; i < 0x20; ++i)
    if (glyphs[static_cast<std::size_t>(i)] == c) return static_cast<unsigned char>(i);
  return 0;
}

// The code of a character of Latin-1 or the house; 0 for one the table
// lacks (beyond Latin-1 only the house is taken).
unsigned char direct_code(char32_t c) {
  if (c == glyphs[house]) return static_cast<unsigned char>(house);
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return ' ';
  if (c < 0x7F) return static_cast<unsigned char>(c);
  return c <= 0xFF ? latin1_code(c) : 0;
}

// Appends what `c` is stored as; false when it has no stand-in and is "?".
bool append_stored(std::string& out, char32_t c) {
  if (unsigned char code = direct_code(c)) {
    out += static_cast<char>(code);
    return true;
  }
  std::string_view text = stand_in(c);
  if (text.empty()) {
    out += '?';
    return false;
  }
  std::string utf8(text);
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(direct_code(next_code_point(utf8, i)));
  return true;
}

}  // namespace

std::string from_utf8(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) append_stored(out, next_code_point(utf8, i));
  return out;
}

std::string lacking_characters(const std::string& utf8) {
  std::string out, ignored;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t from = i;
    if (!append_stored(ignored, next_code_point(utf8, i))) out.append(utf8, from, i - from);
  }
  return out;
}

std::string to_utf8(const std::string& stored) {
  std::string out;
  for (char ch : stored) {
    auto code = static_cast<unsigned char>(ch);
    if (code < 0x20)
      out += '?';
    else
      append_utf8(out, glyphs[code]);
  }
  return out;
}

}  // namespace cp437
