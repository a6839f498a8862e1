#pragma once
#include "pwmain/entry/month_storage.hpp"
#include "pwmain/shell/context.hpp"

namespace entry {

void draw_subcategory_panel(shell::Context& ctx, const MonthSheet& sheet, int category);
// Shows a line's amount at its place in the panel.
void show_line_amount(shell::Context& ctx, const MonthSheet& sheet, int category, int line, bool highlighted);
// The panel's amount loop of the entry screens; returns on Esc.
void subcategory_screen(shell::Context& ctx, MonthSheet& sheet, int category);
// The five remark lines; returns on Esc or Up from the first line.
void edit_remarks(shell::Context& ctx, MonthSheet& sheet, int category);
// The line after `line`; after line 10 the remarks are edited and line 1 follows.
int next_line(shell::Context& ctx, MonthSheet& sheet, int category, int line);
// The whole number a typed amount gives (blanks ignored).
float typed_amount(const std::string& text);

}  // namespace entry
