#include "cp437/utf8.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include "cp437/glyphs.hpp"
#include "cp437/utf8_codec.hpp"

using namespace cp437;

TEST(Cp437Utf8, FromUtf8) {
  struct Case {
    std::string utf8, cp437;
  };
  const Case cases[] = {
      {"Grocer 12", "Grocer 12"},
      {"M\xC3\xBCller \xC3\x89"
       "cole \xC3\x9F",
       "M\x81ller \x90"
       "cole \xE1"},
      {"\xC2\xA3"
       "5 \xC2\xBD \xC2\xB0",
       "\x9C"
       "5 \xAB \xF8"},
      // Letters code page 437 lacks: the plain letter.
      {"S\xC3\xA3o Jo\xC3\xA3o \xC3\x98l", "Sao Joao Ol"},
      // Quotes, dashes, the euro sign; anything else "?"; controls blank.
      {"\xE2\x80\x9C"
       "a\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC"
       "5 \xE4\xB8\xAD\tx",
       "\"a\" - E5 ? x"},
      // Other Latin letters by their nearest: the letter with the first of
      // its marks where the code page has it, Hungarian's double acute as
      // the diaeresis, ligatures spelt out; CJK and emoji "?".
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA \xC5\x91\xC5\xB1 \xE1\xBA\xA5 \xC5\x92uvre \xE2\x80\x98x\xE2\x80\x99 "
       "\xE4\xB8\xAD\xF0\x9F\x98\x80",
       "L\xA2"
       "dz \x94\x81 \x83 OEuvre 'x' ??"},
      // A byte that starts no whole sequence.
      {"a\xFF"
       "b\xC3",
       "a?b?"},
  };
  for (const Case& c : cases) EXPECT_EQ(from_utf8(c.utf8), c.cp437) << c.utf8;
  EXPECT_EQ(lacking_characters("Caf\xC3\xA9 \xC5\x81 \xE4\xB8\xAD x \xF0\x9F\x98\x80"),
            "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// The table against the system's own converter, code by code.
TEST(Cp437Utf8, ToUtf8AgreesWithTheSystemConverter) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int code = 0x80; code < 256; ++code) {
    char in[1] = {static_cast<char>(code)};
    char buffer[8];
    char* in_p = in;
    char* out_p = buffer;
    std::size_t in_left = 1, out_left = sizeof buffer;
    ASSERT_NE(iconv(cd, &in_p, &in_left, &out_p, &out_left), static_cast<std::size_t>(-1)) << code;
    EXPECT_EQ(to_utf8(std::string(1, static_cast<char>(code))),
              std::string(buffer, static_cast<std::size_t>(out_p - buffer)))
        << code;
  }
  iconv_close(cd);
}

TEST(Cp437Utf8, ToUtf8ShowsControlCodesAsQuestionMarks) {
  EXPECT_EQ(to_utf8(std::string("a\x1b[2Jb\x00", 7)), "a?[2Jb?");
}

// The house of code 127 is a character text fields take, so it goes both ways.
TEST(Cp437Utf8, TheHouseGoesBothWays) {
  EXPECT_EQ(to_utf8("Home\x7f"), "Home\u2302");
  EXPECT_EQ(from_utf8("Home\u2302"), "Home\x7f");
}

// A Latin-1 letter that code page 437 holds comes back from the table.
TEST(Cp437Utf8, LatinLettersGoBothWays) {
  for (int code = 0x80; code < 0xFF; ++code) {
    char32_t glyph = glyphs[static_cast<std::size_t>(code)];
    if (glyph > 0xFF) continue;
    std::string stored(1, static_cast<char>(code));
    EXPECT_EQ(from_utf8(to_utf8(stored)), stored) << code;
  }
}

TEST(Cp437Glyphs, TypedCharactersByTheirCode) {
  EXPECT_EQ(code_of(U'A'), 'A');
  EXPECT_EQ(code_of(U'\u00E9'), 0x82);
  EXPECT_EQ(code_of(U'\u2591'), 0xB0);
  EXPECT_EQ(code_of(U'\u263A'), -1);  // a control code's glyph is never typed
  EXPECT_EQ(code_of(U'\u4E2D'), -1);
  for (int code = 0x80; code < 256; ++code) EXPECT_EQ(code_of(glyphs[static_cast<std::size_t>(code)]), code);
}

TEST(Cp437Utf8, OneStrictnessForWellFormedText) {
  struct Case {
    std::string text;
    bool well_formed;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xC5\x81\xC3\xB3\x64\xC5\xBA", true},  // Łódź
      {"\xF0\x9F\x98\x80", true},              // beyond the Basic Multilingual Plane
      {"\xC0\xAF", false},                     // an overlong "/"
      {"\xE0\x80\xAF", false},                 // the same in three bytes
      {"\xED\xA0\x80", false},                 // a surrogate
      {"\xF4\x90\x80\x80", false},             // past U+10FFFF
      {"\xC3", false},                         // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(well_formed_utf8(c.text), c.well_formed) << c.text;
  std::string back;
  for (char32_t c : code_points("a\xC5\x81\xF0\x9F\x98\x80")) append_utf8(back, c);
  EXPECT_EQ(back, "a\xC5\x81\xF0\x9F\x98\x80");
}
