/*
 * Registers a subcommand; its callback runs during parsing and reports through ctx.err and status.
 */
#include "pwtool/commands.hpp"

namespace pwtool {

void add_new_year_command(CLI::App& app, ToolContext& ctx, int& status) {
  CLI::App* sub = app.add_subcommand("new-year", "(not built yet)");
  sub->callback([&ctx, &status] {
    ctx.err << "pwtool: new-year is not built yet\n";
    status = 2;
  });
}

}  // namespace pwtool
