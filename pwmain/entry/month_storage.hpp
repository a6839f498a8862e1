#pragma once
#include "budget/month_sheet.hpp"
#include "pwmain/shell/context.hpp"

namespace entry {

using budget::apply_category_sum;
using budget::at;
using budget::check_sum_limit;
using budget::clear_sheet;
using budget::MonthSheet;
using budget::SheetKind;

// The month sheet on the program's data disk; the save writes nothing on a
// sample disk.
void load_month(shell::Context& ctx, MonthSheet& sheet, SheetKind kind, int month);
void save_month(shell::Context& ctx, const MonthSheet& sheet);
// The refusal of an amount that makes income or total expense too large,
// shown for a while on `row`.
void show_sum_too_large(shell::Context& ctx, int row);

}  // namespace entry
