#pragma once
#include <functional>

#include "pwmain/entry/month_storage.hpp"
#include "pwmain/shell/context.hpp"

namespace entry {

// Menu choices 1 and 2: an erased month entered category by category.
void enter_new_month(shell::Context& ctx, SheetKind kind);
void draw_category_screen(shell::Context& ctx, const MonthSheet& sheet);
void show_category_names(shell::Context& ctx);
void show_category_lines(shell::Context& ctx, const MonthSheet& sheet);
// The sub-account panel a category opens: entry's, or the change screen's.
using CategoryPanel = std::function<void(int category)>;

// The F9 step: the category's panel, its sum, the totals and its comment.
void open_category(shell::Context& ctx, MonthSheet& sheet, int category, const CategoryPanel& panel);
// The cursor loop of the entry screens, F9 opening the category.
void run_category_cursor(shell::Context& ctx, MonthSheet& sheet, const CategoryPanel& panel);

}  // namespace entry
