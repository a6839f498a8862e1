#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The check subcommand, with --repair.
void add_check_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
