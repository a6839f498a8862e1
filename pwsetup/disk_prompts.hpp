/*
 * Declares the prompts that wait for a disk or report a finished one.
 */
#pragma once
#include "pwsetup/setup_context.hpp"

namespace pwsetup {

void ask_data_disk(SetupContext& ctx);
void show_disk_ready(SetupContext& ctx);
void ask_program_disk(SetupContext& ctx);

}  // namespace pwsetup
