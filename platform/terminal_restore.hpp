#pragma once

namespace platform {

// Remembers how to give the terminal back (tty modes, leaving the alternate
// screen, showing the cursor) so that a signal handler can do it safely.
void remember_terminal_state();
void capture_terminal_reset_strings();
void install_terminal_signal_handlers();
// Async-signal-safe.
void restore_terminal_now();

}  // namespace platform
