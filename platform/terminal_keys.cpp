#include "platform/terminal_keys.hpp"

#include <ncurses.h>

#include <string_view>

#include "cp437/glyphs.hpp"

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

struct KeypadCode {
  int curses;
  char ch;
};

// The keypad keys that terminal descriptions name (xterm's ka1 ... kc3, the
// Linux console's kb2 for the middle key).
const KeypadCode described_keypad[] = {
    {KEY_A1, '7'}, {KEY_A3, '9'}, {KEY_B2, '5'}, {KEY_C1, '1'}, {KEY_C3, '3'},
};

struct KeypadSequence {
  const char* sequence;
  char ch;
};

// The application-mode keypad of xterm, tmux and screen (ESC O p ... y,
// n, m, M, k, j, o) and of the Linux console (the same digits, point and
// Enter; minus, plus, times and divide as ESC O S, l, R, Q).
const KeypadSequence keypad_sequences[] = {
    {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'}, {"\033Ot", '4'},
    {"\033Ou", '5'}, {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'}, {"\033Oy", '9'},
    {"\033On", '.'}, {"\033Om", '-'}, {"\033OM", 13},  {"\033Ok", '+'}, {"\033Oj", '*'},
    {"\033Oo", '/'}, {"\033OS", '-'}, {"\033Ol", '+'}, {"\033OR", '*'}, {"\033OQ", '/'},
};

// Codes above ncurses' own for the sequences defined here.
constexpr int first_keypad_code = KEY_MAX + 1;
constexpr int keypad_sequence_count = sizeof keypad_sequences / sizeof keypad_sequences[0];

RawKey char_key(int code) { return RawKey{RawKey::Kind::Char, code}; }

constexpr int esc = 27;

bool is_parameter(int v) { return v >= 0x20 && v <= 0x3F; }  // parameter and intermediate bytes
bool is_final(int v) { return v >= 0x40 && v <= 0x7E; }

// The rest of a CSI or SS3 sequence up to its final byte; the final byte, or
// 0 when the sequence broke off.
int skip_to_final(TerminalSource& more, int delay_ms, bool& had_parameters) {
  had_parameters = false;
  for (;;) {
    int v = more.next(delay_ms);
    if (v == ERR) return 0;
    if (is_final(v)) return v;
    if (!is_parameter(v)) {
      more.put_back(v);
      return 0;
    }
    had_parameters = true;
  }
}

// The three bytes of button and position behind ESC [ M.
void skip_mouse_bytes(TerminalSource& more, int delay_ms) {
  for (int i = 0; i < 3; ++i) {
    int v = more.next(delay_ms);
    if (v == ERR) return;
    if (v > 0xFF) {
      more.put_back(v);
      return;
    }
  }
}

// The continuation bytes of a UTF-8 character whose lead byte is `lead`.
void skip_character(TerminalSource& more, int delay_ms, int lead) {
  int missing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  for (; missing > 0; --missing) {
    int v = more.next(delay_ms);
    if (v == ERR) return;
    if (v > 0xFF || (v & 0xC0) != 0x80) {
      more.put_back(v);
      return;
    }
  }
}

// What follows a mouse report's start as the terminal description names it:
// xterm's ESC [ < has its parameters and final byte to come, ESC [ M its
// three bytes.
void skip_mouse_report(TerminalSource& more, int delay_ms) {
  const char* start = tigetstr(const_cast<char*>("kmous"));
  bool sgr = start != nullptr && start != reinterpret_cast<const char*>(-1) &&
             std::string_view(start).ends_with('<');
  bool had_parameters = false;
  if (sgr)
    skip_to_final(more, delay_ms, had_parameters);
  else
    skip_mouse_bytes(more, delay_ms);
}

}  // namespace

std::optional<TerminalInput> KeyAssembler::feed(int value) {
  if (value > 0xFF) {
    missing_ = 0;
    return TerminalInput{true, static_cast<unsigned>(value)};
  }
  unsigned byte = static_cast<unsigned>(value);
  if (missing_ > 0 && (byte & 0xC0) == 0x80) {
    partial_ = partial_ << 6 | (byte & 0x3F);
    if (--missing_ > 0) return std::nullopt;
    bool valid = partial_ >= least_ && partial_ <= 0x10FFFF && (partial_ < 0xD800 || partial_ > 0xDFFF);
    if (!valid) return std::nullopt;
    return TerminalInput{false, static_cast<unsigned>(partial_)};
  }
  missing_ = 0;
  if (byte < 0x80) return TerminalInput{false, byte};
  struct Lead {
    unsigned first, last, mask;
    int continuation;
    char32_t least;
  };
  static constexpr Lead leads[] = {
      {0xC2, 0xDF, 0x1F, 1, 0x80}, {0xE0, 0xEF, 0x0F, 2, 0x800}, {0xF0, 0xF4, 0x07, 3, 0x10000}};
  for (const Lead& l : leads)
    if (byte >= l.first && byte <= l.last) {
      partial_ = byte & l.mask;
      missing_ = l.continuation;
      least_ = l.least;
    }
  return std::nullopt;
}

bool skip_unnamed_sequence(const TerminalInput& input, TerminalSource& more, int delay_ms) {
  if (input.is_key_code) {
    if (input.value != KEY_MOUSE) return false;
    skip_mouse_report(more, delay_ms);
    return true;
  }
  if (input.value != esc) return false;
  // Anything already behind the Esc came within the escape delay.
  int v = more.next(0);
  if (v == ERR) return false;
  if (v == KEY_RESIZE) {
    more.put_back(v);
    return false;
  }
  bool had_parameters = false;
  if (v == static_cast<int>(ctrl_c) || v == static_cast<int>(ctrl_z)) {
    more.put_back(v);
  } else if (v == esc) {
    more.put_back(v);  // the second Esc is weighed on its own
  } else if (v == '[') {
    if (skip_to_final(more, delay_ms, had_parameters) == 'M' && !had_parameters)
      skip_mouse_bytes(more, delay_ms);
  } else if (v == 'O') {
    skip_to_final(more, delay_ms, had_parameters);
  } else if (v >= 0xC2 && v <= 0xF4) {
    skip_character(more, delay_ms, v);
  }
  // Any other character, or a key ncurses made of what followed, is an Alt key.
  return true;
}

void define_keypad_sequences() {
  for (int i = 0; i < keypad_sequence_count; ++i) {
    // Unbound, or bound to a code this decoder drops (xterm's kpZRO ...).
    int bound = key_defined(keypad_sequences[i].sequence);
    if (bound == 0 || (bound > 0 && !decode_terminal_key(true, static_cast<unsigned>(bound))))
      define_key(keypad_sequences[i].sequence, first_keypad_code + i);
  }
}

std::optional<RawKey> decode_terminal_key(bool is_key_code, unsigned value) {
  if (is_key_code) {
    if (value == KEY_BACKSPACE) return char_key(8);
    if (value == KEY_ENTER) return char_key(13);
    for (const KeyCode& k : extended_keys)
      if (static_cast<unsigned>(k.curses) == value) return RawKey{RawKey::Kind::Extended, k.scan};
    for (const KeypadCode& k : described_keypad)
      if (static_cast<unsigned>(k.curses) == value) return char_key(k.ch);
    if (value >= static_cast<unsigned>(first_keypad_code) &&
        value < static_cast<unsigned>(first_keypad_code + keypad_sequence_count))
      return char_key(keypad_sequences[value - first_keypad_code].ch);
    return std::nullopt;
  }
  if (value == 10 || value == 13) return char_key(13);
  if (value == 127 || value == 8) return char_key(8);
  if (value < 128) return char_key(static_cast<int>(value));
  int code = cp437::code_of(static_cast<char32_t>(value));
  if (code < 0) return std::nullopt;
  return char_key(code);
}

}  // namespace platform
