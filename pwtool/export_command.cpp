/*
 * Registers a subcommand whose callback keeps references to ctx and status, which must outlive
 * parsing.
 */
#include "pwtool/commands.hpp"

namespace pwtool {

void add_export_command(CLI::App& app, ToolContext& ctx, int& status) {
  CLI::App* sub = app.add_subcommand("export", "(not built yet)");
  sub->callback([&ctx, &status] {
    ctx.err << "pwtool: export is not built yet\n";
    status = 2;
  });
}

}  // namespace pwtool
