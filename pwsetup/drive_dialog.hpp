/*
 * Declares the dialog that fills in both drive letters of the context.
 */
#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

void drive_dialog(SetupContext& ctx);

}  // namespace pwsetup
