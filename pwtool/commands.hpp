#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/tool_context.hpp"

namespace pwtool {

// Each subcommand adds itself to the parser; its callback runs the command
// and leaves the exit status in `status`. A refused input throws ToolError.
void add_export_command(CLI::App& app, ToolContext& ctx, int& status);
void add_check_command(CLI::App& app, ToolContext& ctx, int& status);
void add_new_year_command(CLI::App& app, ToolContext& ctx, int& status);
void add_demo_command(CLI::App& app, ToolContext& ctx, int& status);
void add_checkbook_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
