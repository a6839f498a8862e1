#include "platform/terminal_keys.hpp"

#include <gtest/gtest.h>
#include <ncurses.h>

using namespace platform;

TEST(TerminalKeys, DecodesTheKeysOfTheTable) {
  struct Case {
    bool key_code;
    unsigned value;
    std::optional<RawKey> key;
  };
  const RawKey::Kind C = RawKey::Kind::Char, E = RawKey::Kind::Extended;
  const Case cases[] = {
      {true, KEY_F(1), RawKey{E, 59}}, {true, KEY_F(10), RawKey{E, 68}},    {true, KEY_UP, RawKey{E, 72}},
      {true, KEY_DC, RawKey{E, 83}},   {true, KEY_BACKSPACE, RawKey{C, 8}}, {false, 127, RawKey{C, 8}},
      {false, 8, RawKey{C, 8}},        {false, 10, RawKey{C, 13}},          {false, 13, RawKey{C, 13}},
      {false, 27, RawKey{C, 27}},      {false, 0x00E9, RawKey{C, 0x82}},    {false, 0x2261, RawKey{C, 0xF0}},
      {false, 0x4E2D, std::nullopt},   {true, KEY_MOUSE, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_terminal_key(c.key_code, c.value), c.key) << c.value;
}
