/*
 * Turns an argument list into one subcommand's run and an exit status. The subcommands register
 * themselves on one CLI::App and share a ToolContext; parsing then runs the chosen callback, so a
 * command's own exceptions reach the same catch clauses as a bad command line.
 */
#include "pwtool/run.hpp"

#include <optional>

#include "datadisk/disk_error.hpp"
#include "datadisk/error_messages.hpp"
#include "pwtool/commands.hpp"

namespace pwtool {

namespace {
constexpr const char* version = "pwtool (Pennywort) 0.1.0";

// A rule between options, in its own words.
int refused_by_rule(const ToolContext& ctx, const CLI::ParseError& e, std::ostream& err) {
  // Without words from the option rules, CLI11's own message stands in.
  std::string words = ctx.option_rules.broken();
  err << "pwtool: " << (words.empty() ? e.what() + std::string(" (pwtool --help tells more)") : words) << "\n";
  return 2;
}
}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, datadisk::FileOps& file_ops) {
  ToolContext ctx{out, err, file_ops, datadisk::default_drives_folder(), {}, {}};
  CLI::App app("pwtool: export, check and repair a Pennywort data disk, copy a month's budget, start a new "
               "year, and turn bank statements into checkbook files.",
               "pwtool");
  app.set_version_flag("--version", version);
  app.require_subcommand(1);
  // Lets --drives and --drive follow the subcommand's name too. Subcommands take this setting over
  // when they are created, so it has to come before the loop that adds them.
  app.fallthrough();
  app.add_option("--drives", ctx.drives_folder, "the folder whose A to D are the drives")->type_name("DIR");
  app.add_option("--drive", ctx.drive_maps, "drive X is the folder DIR")->type_name("X=DIR");
  // The callbacks write to this through a reference; it is returned when the parse ends without an
  // exception.
  int status = 0;
  for (AddCommand add : subcommands) add(app, ctx, status);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  // Help, version, excludes and requires are all kinds of ParseError in CLI11, so their clauses
  // must stand before the general one. Otherwise --help would end as a bad line with status 2.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ExcludesError& e) {
    return refused_by_rule(ctx, e, err);
  } catch (const CLI::RequiresError& e) {
    return refused_by_rule(ctx, e, err);
  } catch (const CLI::ParseError& e) {
    err << "pwtool: " << e.what() << " (pwtool --help tells more)\n";
    return 2;
  } catch (const ToolError& e) {
    err << "pwtool: " << e.message << "\n";
    return 2;
  } catch (const datadisk::DiskError& e) {
    // A code without a message of its own is shown by number.
    std::optional<std::string> name = datadisk::error_message_for(e.code());
    err << "pwtool: " << (name ? *name : "error " + std::to_string(e.code())) << " (error " << e.code() << ")";
    if (!e.detail().empty()) err << ": " << e.detail();
    err << "\n";
    return 2;
  }
  return status;
}

}  // namespace pwtool
