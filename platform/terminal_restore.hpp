#pragma once

namespace platform {

// Remembers how to give the terminal back (tty modes, leaving the alternate
// screen, showing the cursor) so that a signal handler can do it safely; the
// terminal counts as taken from here until it is given back once.
void remember_terminal_state();
void capture_terminal_reset_strings();
void install_terminal_signal_handlers();
// Async-signal-safe; does nothing when the terminal was already given back.
void restore_terminal_now();

}  // namespace platform
