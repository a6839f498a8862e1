#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

// Menu choice 2: a fresh data disk for one year.
void initialise_data_disk(SetupContext& ctx);

}  // namespace pwsetup
