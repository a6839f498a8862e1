#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

// The menu, repeated until the hand-over to the main program succeeds.
void utility_menu(SetupContext& ctx);
// Starts the main program; retries after the program-disk prompt until it starts.
void hand_over(SetupContext& ctx);

}  // namespace pwsetup
