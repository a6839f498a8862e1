#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// The new-year subcommand: a fresh disk for the next year from an old one.
void add_new_year_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
