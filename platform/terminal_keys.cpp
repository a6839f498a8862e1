#include "platform/terminal_keys.hpp"

#include <ncurses.h>

#include "platform/cp437.hpp"

namespace platform {

namespace {

struct KeyCode {
  int curses;
  int scan;
};

const KeyCode extended_keys[] = {
    {KEY_F(1), scan::f1},   {KEY_F(2), scan::f2},         {KEY_F(3), scan::f3},
    {KEY_F(4), scan::f4},   {KEY_F(5), scan::f5},         {KEY_F(6), scan::f6},
    {KEY_F(7), scan::f7},   {KEY_F(8), scan::f8},         {KEY_F(9), scan::f9},
    {KEY_F(10), scan::f10}, {KEY_F(11), scan::f11},       {KEY_F(12), scan::f12},
    {KEY_HOME, scan::home}, {KEY_UP, scan::up},           {KEY_PPAGE, scan::page_up},
    {KEY_LEFT, scan::left}, {KEY_RIGHT, scan::right},     {KEY_END, scan::end},
    {KEY_DOWN, scan::down}, {KEY_NPAGE, scan::page_down}, {KEY_IC, scan::insert},
    {KEY_DC, scan::del},
};

}  // namespace

std::optional<RawKey> decode_terminal_key(bool is_key_code, unsigned value) {
  if (is_key_code) {
    if (value == KEY_BACKSPACE) return RawKey{RawKey::Kind::Char, 8};
    if (value == KEY_ENTER) return RawKey{RawKey::Kind::Char, 13};
    for (const KeyCode& k : extended_keys)
      if (static_cast<unsigned>(k.curses) == value) return RawKey{RawKey::Kind::Extended, k.scan};
    return std::nullopt;
  }
  if (value == 10 || value == 13) return RawKey{RawKey::Kind::Char, 13};
  if (value == 127 || value == 8) return RawKey{RawKey::Kind::Char, 8};
  if (value < 128) return RawKey{RawKey::Kind::Char, static_cast<int>(value)};
  int code = cp437_from_unicode(static_cast<char32_t>(value));
  if (code < 0) return std::nullopt;
  return RawKey{RawKey::Kind::Char, code};
}

}  // namespace platform
