#include "platform/terminal_type.hpp"

// clang-format off
// Before term.h, whose capability macros (columns, lines) would clash.
#include "platform/terminal_console.hpp"
// clang-format on

#include <ncurses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

// Refuses, before anything is sent to it, a terminal that ncurses does not
// know or that cannot place the cursor (TERM=dumb, a printing terminal).
void check_terminal_type() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("a terminal is missing: start it in a terminal window of 80 x 25 or more");
  const char* env = std::getenv("TERM");
  std::string term = env != nullptr ? env : "";
  if (term.empty()) throw TerminalUnavailable("TERM is not set, so the terminal's type is unknown");
  int status = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK)
    throw TerminalUnavailable("the terminal type TERM=" + term + " is not known to this system");
  char* cup = tigetstr("cup");
  bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!addressable)
    throw TerminalUnavailable("the terminal TERM=" + term +
                              " cannot place the cursor; use one like xterm or tmux");
}

}  // namespace platform
