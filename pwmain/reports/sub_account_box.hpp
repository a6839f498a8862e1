#pragma once
#include <string>

#include "pwmain/shell/context.hpp"

namespace reports {

// The framed box of category k's ten sub-account names over rows 13 to 24,
// columns 2 to 44, whatever the screen showed there.
void show_sub_account_box(shell::Context& ctx, int category);

// The question under the box, "Which item do you want to" and `ending` on
// the next row, with its two-character field right after `ending`.
struct BoxLineQuestion {
  std::string ending;
  bool cursor_shown = false;    // while the question is written
  bool flush_each_try = false;  // typed-ahead keys dropped before every try
};
// The line 1 to 10 typed there, or 0 for Esc.
int ask_box_line(shell::Context& ctx, const BoxLineQuestion& question);

}  // namespace reports
