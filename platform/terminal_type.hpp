#pragma once

namespace platform {

// Throws TerminalUnavailable, before anything is sent to the terminal, when
// there is none or ncurses cannot place its cursor.
void check_terminal_type();

}  // namespace platform
