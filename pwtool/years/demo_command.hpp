#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The demo subcommand: a sample year in an empty folder.
void add_demo_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
