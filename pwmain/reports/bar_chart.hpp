#pragma once
#include "pwmain/shell/context.hpp"

namespace reports {

// A year of one item's budget against its actual amounts as bars, with
// totals and averages; F9 shows one of a category's sub-accounts the same way.
void show_bar_charts(shell::Context& ctx);

}  // namespace reports
