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

// Where the rest of a sequence comes from: ncurses' queue, within a delay.
class TerminalSource {
 public:
  virtual ~TerminalSource() = default;
  // The next value wgetch returns within `timeout_ms`, or ERR.
  virtual int next(int timeout_ms) = 0;
  // Gives a value back, to be read next.
  virtual void put_back(int value) = 0;
};

// Whether `input` begins something the key tables do not name, which is then
// read whole from `more` so that it delivers nothing: Esc with a character
// behind it (an Alt key), a CSI or SS3 sequence ncurses did not make a key of
// (focus events, modified keys), a mouse report. ncurses hands over an Esc
// only once the escape delay has passed or a byte that starts no known
// sequence has come, so an Esc with nothing queued behind it is the Esc key.
// A value that cannot continue a sequence is put back.
// Ctrl-C and Ctrl-Z act whatever came before them, even an Esc within the
// escape delay: that Esc is dropped and the key put back.
bool skip_unnamed_sequence(const TerminalInput& input, TerminalSource& more, int delay_ms);

// The two keys that act on the program itself in raw mode.
inline constexpr unsigned ctrl_c = 3;
inline constexpr unsigned ctrl_z = 26;

// Teaches the current ncurses screen the numeric keypad's sequences that
// its terminal description leaves out or names with codes this decoder does
// not know, so a keypad in application mode types digits instead of Esc and
// letters. A sequence the description gives a known key (F4 is ESC O S in
// xterm) keeps that key.
void define_keypad_sequences();

}  // namespace platform
