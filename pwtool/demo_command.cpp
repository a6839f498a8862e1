/*
 * Adds a subcommand that touches no disk: its callback reports and sets status 2.
 */
#include "pwtool/commands.hpp"

namespace pwtool {

void add_demo_command(CLI::App& app, ToolContext& ctx, int& status) {
  CLI::App* sub = app.add_subcommand("demo", "(not built yet)");
  sub->callback([&ctx, &status] {
    ctx.err << "pwtool: demo is not built yet\n";
    status = 2;
  });
}

}  // namespace pwtool
