#include "cp437/utf8.hpp"

#include "cp437/glyphs.hpp"
#include "cp437/utf8_codec.hpp"

namespace cp437 {

namespace {

// Code 127, the house, which text fields take like every code of 32 or more.
constexpr std::size_t house = 0x7F;

struct StandIn {
  char32_t c;
  char ascii;
};

// The nearest ASCII sign for a character code page 437 lacks; the no-break
// space is a plain blank in a text field.
constexpr StandIn stand_ins[] = {
    {0x00A0, ' '}, {0x00A6, '|'},  {0x00A8, '"'},  {0x00A9, 'c'},  {0x00AD, '-'}, {0x00AE, 'r'},
    {0x00AF, '-'}, {0x00B3, '3'},  {0x00B4, '\''}, {0x00B8, ','},  {0x00B9, '1'}, {0x00C0, 'A'},
    {0x00C1, 'A'}, {0x00C2, 'A'},  {0x00C3, 'A'},  {0x00C8, 'E'},  {0x00CA, 'E'}, {0x00CB, 'E'},
    {0x00CC, 'I'}, {0x00CD, 'I'},  {0x00CE, 'I'},  {0x00CF, 'I'},  {0x00D0, 'D'}, {0x00D2, 'O'},
    {0x00D3, 'O'}, {0x00D4, 'O'},  {0x00D5, 'O'},  {0x00D7, 'x'},  {0x00D8, 'O'}, {0x00D9, 'U'},
    {0x00DA, 'U'}, {0x00DB, 'U'},  {0x00DD, 'Y'},  {0x00E3, 'a'},  {0x00F0, 'd'}, {0x00F5, 'o'},
    {0x00F8, 'o'}, {0x00FD, 'y'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'}, {0x2013, '-'},
    {0x2014, '-'}, {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201C, '"'}, {0x201D, '"'},
    {0x201E, '"'}, {0x2026, '.'},  {0x2032, '\''}, {0x2033, '"'},  {0x20AC, 'E'}, {0x2212, '-'},
};

// The code of a Latin-1 character in the table, its upper half first (the
// control range holds only the pilcrow and the section sign); 0 for none.
unsigned char latin1_code(char32_t c) {
  for (int i = 0x80; i < 256; ++i)
    if (glyphs[static_cast<std::size_t>(i)] == c) return static_cast<unsigned char>(i);
  for (int i = 1; i < 0x20; ++i)
    if (glyphs[static_cast<std::size_t>(i)] == c) return static_cast<unsigned char>(i);
  return 0;
}

char stored_code(char32_t c) {
  if (c == glyphs[house]) return static_cast<char>(house);
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return ' ';
  if (c < 0x7F) return static_cast<char>(c);
  for (const StandIn& s : stand_ins)
    if (s.c == c) return s.ascii;
  // Beyond Latin-1 only the stand-ins are taken.
  unsigned char code = c <= 0xFF ? latin1_code(c) : 0;
  return code ? static_cast<char>(code) : '?';
}

}  // namespace

std::string from_utf8(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) out += stored_code(next_code_point(utf8, i));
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
