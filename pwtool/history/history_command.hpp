#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// pwtool history DISK [--format json] [--clear].
void add_history_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
