#pragma once
#include <optional>

#include "platform/keys.hpp"

namespace platform {

// Decodes what ncurses' wget_wch returned (`is_key_code` for KEY_CODE_YES)
// into a raw key; empty for keys that deliver nothing.
std::optional<RawKey> decode_terminal_key(bool is_key_code, unsigned value);

// One input from the terminal: a Unicode character, or a key code of ncurses.
struct TerminalInput {
  bool is_key_code;
  unsigned value;
};

// Turns what ncurses' wgetch returns (bytes of UTF-8, key codes above 255)
// into whole inputs. A byte that cannot begin or continue a character is
// dropped, and a broken sequence is dropped up to the byte that broke it, so
// one stray byte (a Latin-1 terminal, a Meta key) never swallows the keys
// after it.
class KeyAssembler {
 public:
  std::optional<TerminalInput> feed(int value);

 private:
  char32_t partial_ = 0;
  char32_t least_ = 0;  // the smallest value the sequence may encode
  int missing_ = 0;     // continuation bytes still to come
};

// Teaches the current ncurses screen the numeric keypad's sequences that
// its terminal description leaves out or names with codes this decoder does
// not know, so a keypad in application mode types digits instead of Esc and
// letters. A sequence the description gives a known key (F4 is ESC O S in
// xterm) keeps that key.
void define_keypad_sequences();

}  // namespace platform
