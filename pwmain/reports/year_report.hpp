#pragma once
#include "pwmain/shell/context.hpp"

namespace reports {

// Menu choice 6: one item through the year, then, for a category, the same
// table of any of its sub-accounts as often as asked.
void show_item_year_report(shell::Context& ctx);

}  // namespace reports
