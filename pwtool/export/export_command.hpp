#pragma once
#include <CLI/CLI.hpp>
#include <span>

#include "pwtool/disk/tool_context.hpp"
#include "pwtool/export/export_formats.hpp"

namespace pwtool {

// The export subcommand: its callback leaves the exit status in `status`.
void add_export_command(CLI::App& app, ToolContext& ctx, int& status);
// The same with another table of formats (a test's).
void add_export_command(CLI::App& app, ToolContext& ctx, int& status, std::span<const ExportFormat> formats);

}  // namespace pwtool
