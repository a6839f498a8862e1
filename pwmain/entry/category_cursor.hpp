#pragma once
#include <functional>

#include "pwmain/shell/context.hpp"

namespace entry {

// Where the bar runs and what F9 does; the monthly report hands in its own.
struct CursorSetup {
  int first_row = 4;    // row of category 1
  int name_column = 3;  // column of the category entries
  std::function<void(int category)> on_f9;
};

// Moves the bar over categories 1 to 16 until Esc.
void category_cursor(shell::Context& ctx, const CursorSetup& setup);
// The entry screens' key-help line and note.
void write_cursor_help(shell::Context& ctx);
void write_category_note(shell::Context& ctx);

}  // namespace entry
