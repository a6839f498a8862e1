#include "datadisk/cp437_text.hpp"

#include <gtest/gtest.h>

using namespace datadisk;

TEST(Cp437Text, FromUtf8) {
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
      // A byte that starts no whole sequence.
      {"a\xFF"
       "b\xC3",
       "a?b?"},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437_from_utf8(c.utf8), c.cp437) << c.utf8;
}
