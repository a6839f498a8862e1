/*
 * Adds a subcommand whose callback only writes a line to ctx.err and sets status 2.
 */
#include "pwtool/commands.hpp"

namespace pwtool {

void add_checkbook_command(CLI::App& app, ToolContext& ctx, int& status) {
  CLI::App* sub = app.add_subcommand("checkbook", "(not built yet)");
  sub->callback([&ctx, &status] {
    ctx.err << "pwtool: checkbook is not built yet\n";
    status = 2;
  });
}

}  // namespace pwtool
