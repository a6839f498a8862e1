#pragma once
#include <optional>

#include "platform/keys.hpp"

namespace platform {

// Decodes what ncurses' wget_wch returned (`is_key_code` for KEY_CODE_YES)
// into a raw key; empty for keys that deliver nothing.
std::optional<RawKey> decode_terminal_key(bool is_key_code, unsigned value);

// Teaches the current ncurses screen the numeric keypad's sequences that
// its terminal description leaves out or names with codes this decoder does
// not know, so a keypad in application mode types digits instead of Esc and
// letters. A sequence the description gives a known key (F4 is ESC O S in
// xterm) keeps that key.
void define_keypad_sequences();

}  // namespace platform
