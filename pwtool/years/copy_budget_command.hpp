#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The copy-budget subcommand: one month's budget into other months of the
// same disk, as if typed there; actual amounts stay.
void add_copy_budget_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
