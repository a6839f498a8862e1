#pragma once
#include "pwmain/shell/context.hpp"

namespace shell {

enum class MenuAnswer { Choice, NoChoice, Exit };

Position menu_position(const Context& ctx, int choice);
// Returns Choice with `menu_choice` set, or Exit.
MenuAnswer show_main_menu(Context& ctx);
MenuAnswer read_menu_choice(Context& ctx);
// True when the person confirms the end of the program.
bool ask_exit_answer(Context& ctx);
// Runs menu choices until the person ends the program.
void main_loop(Context& ctx);

}  // namespace shell
