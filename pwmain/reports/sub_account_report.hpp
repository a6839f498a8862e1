#pragma once
#include "pwmain/shell/context.hpp"

namespace reports {

// The ten sub-accounts of `category` over the report's months, on the
// overlay until a key is pressed.
void show_sub_account_report(shell::Context& ctx, int first_month, int last_month, int category);

}  // namespace reports
