#pragma once
#include "pwmain/shell/context.hpp"

namespace reports {

// Menu choice 5: budget against actual for every item over a month or a
// range, with each category's sub-accounts behind F9. Only reads the disk.
void show_monthly_report(shell::Context& ctx);

}  // namespace reports
