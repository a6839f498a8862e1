#pragma once
#include "pwmain/shell/context.hpp"

namespace shell {

// Explains an error on a cleared work area and waits for a key; the caller
// then restarts the program at its data-disk prompt.
void handle_error(Context& ctx, int code, int reference);

}  // namespace shell
