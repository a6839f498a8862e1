#pragma once
#include "pwmain/shell/context.hpp"

namespace names {

// Menu choice 8: renames categories and sub-accounts below the main menu;
// on Esc the flagged names are saved as one batch (never on a sample disk).
void edit_names(shell::Context& ctx);

}  // namespace names
