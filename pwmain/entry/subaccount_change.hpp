#pragma once
#include "pwmain/entry/month_storage.hpp"
#include "pwmain/shell/context.hpp"

namespace entry {

enum class AmountOperation { Replace, Add };

// Menu choices 3 and 4: a saved month's sub-accounts changed or added to.
void change_subaccounts(shell::Context& ctx, SheetKind kind);
// The panel with the amount box on the prompt line; returns on Esc.
void subaccount_change_screen(shell::Context& ctx, MonthSheet& sheet, int category,
                              AmountOperation operation);

}  // namespace entry
