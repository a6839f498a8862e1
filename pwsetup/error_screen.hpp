#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

// The utility's error screen; the caller restarts at the title screen.
void handle_error(SetupContext& ctx, int code, int reference);

}  // namespace pwsetup
