#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The checkbook subcommand: bank statements into checkbook files.
void add_checkbook_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
