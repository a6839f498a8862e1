#pragma once
#include <optional>

#include "platform/keys.hpp"

namespace platform {

// Decodes what ncurses' wget_wch returned (`is_key_code` for KEY_CODE_YES)
// into a raw key; empty for keys that deliver nothing.
std::optional<RawKey> decode_terminal_key(bool is_key_code, unsigned value);

}  // namespace platform
