/*
 * Registers a check subcommand that reads no disk, writes one line to ctx.err and sets status 2.
 */
#include "pwtool/commands.hpp"

namespace pwtool {

void add_check_command(CLI::App& app, ToolContext& ctx, int& status) {
  CLI::App* sub = app.add_subcommand("check", "(not built yet)");
  sub->callback([&ctx, &status] {
    ctx.err << "pwtool: check is not built yet\n";
    status = 2;
  });
}

}  // namespace pwtool
