#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// pwtool undo DISK [--to N] [--dry-run] and pwtool redo DISK [--dry-run].
void add_undo_command(CLI::App& app, ToolContext& ctx, int& status);
void add_redo_command(CLI::App& app, ToolContext& ctx, int& status);

}  // namespace pwtool
