#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

// Menu choice 3: every actual amount from one or more checkbook disks.
void transfer_from_checkbook(SetupContext& ctx);

}  // namespace pwsetup
