#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The export subcommand: its callback leaves the exit status in `status`.
void add_export_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
