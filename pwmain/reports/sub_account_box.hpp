#pragma once
#include "pwmain/shell/context.hpp"

namespace reports {

// The framed box of category k's ten sub-account names over rows 13 to 24,
// columns 2 to 44, whatever the screen showed there.
void show_sub_account_box(shell::Context& ctx, int category);

}  // namespace reports
