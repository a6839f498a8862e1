#pragma once
#include <CLI/CLI.hpp>

#include "pwtool/check/check_command.hpp"
#include "pwtool/export/export_command.hpp"
#include "pwtool/history/history_command.hpp"
#include "pwtool/history/undo_command.hpp"
#include "pwtool/statements/checkbook_command.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/years/copy_budget_command.hpp"
#include "pwtool/years/demo_command.hpp"
#include "pwtool/years/new_year_command.hpp"

namespace pwtool {

// Each subcommand adds itself to the parser; its callback runs the command
// and leaves the exit status in `status`. A refused input throws ToolError.
using AddCommand = void (*)(CLI::App& app, ToolContext& ctx, int& status);

// In the order the help lists them.
inline constexpr AddCommand subcommands[] = {add_export_command,   add_check_command,
                                             add_new_year_command, add_copy_budget_command,
                                             add_demo_command,     add_checkbook_command,
                                             add_history_command,
                                             add_undo_command,
                                             add_redo_command};

}  // namespace pwtool
