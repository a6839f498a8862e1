#pragma once
#include "pwmain/shell/context.hpp"

namespace shell {

// The main program from its screen texts to the end; the exit status.
int run_main_program(Context& ctx);

}  // namespace shell
