/*
 * Turns the command line into either a plain answer or a running menu program. run first lets
 * answer_without_screen judge the arguments; when that gives a text and status, they are told and
 * returned before a shell context exists. Otherwise the same arguments are parsed again with the
 * default drives folder, the two drive letters go into the context, fill_screens connects the menu
 * choices to their screens, and the shell takes over until it returns the exit status.
 */
#include "pwmain/program.hpp"

#include <cctype>

#include "datadisk/drives.hpp"
#include "pwmain/entry/category_screen.hpp"
#include "pwmain/entry/subaccount_change.hpp"
#include "pwmain/names/name_editor.hpp"
#include "pwmain/reports/bar_chart.hpp"
#include "pwmain/reports/monthly_report.hpp"
#include "pwmain/reports/year_report.hpp"
#include "pwmain/shell/context.hpp"
#include "pwmain/shell/run.hpp"

namespace pwmain {

namespace {

constexpr const char* version = "pwmain (Pennywort) 0.1.0";
constexpr const char* usage = "usage: pwmain PROGRAM_DRIVE DATA_DRIVE [--drives DIR] [--drive X=DIR]...";
constexpr const char* help_text =
    "       pwmain --help | --version\n"
    "\n"
    "Pennywort's main program: budget and actual expenses per month and category.\n"
    "Start pwsetup instead: it asks for the drives and starts pwmain.\n"
    "\n"
    "Drives A to D are folders: drive X is DIR/X. The default DIR is\n"
    "$XDG_DATA_HOME/pennywort (or ~/.local/share/pennywort).\n"
    "  --drives DIR    the folder that holds the drive folders (or --drives=DIR)\n"
    "  --drive X=DIR   drive X is DIR instead\n"
    "\n"
    "Each function key can also be typed as a Ctrl-letter:\n";
constexpr const char* quitting =
    "Esc saves and leaves a screen; Esc at the main menu, then y and Enter, ends\n"
    "pwmain. Ctrl-C ends it at any time, dropping what is not saved; Ctrl-Z\n"
    "suspends it and fg resumes it.";

// Joins usage, help text, the key list and the quitting notes. A key's control code counts from
// Ctrl-A as 1, so code 5 would be listed as Ctrl-E. Each entry starts and ends with a space, which
// puts two between neighbours; pop_back drops the one left over at the end.
std::string help() {
  std::string keys = " ";
  for (const platform::BoundFunctionKey& k : platform::main_function_keys())
    keys += " F" + std::to_string(k.number) + " Ctrl-" + static_cast<char>('A' + k.code - 1) + " ";
  keys.pop_back();
  return std::string(usage) + "\n" + help_text + keys + "\n" + quitting;
}

// Gives the upper-case letter, or 0 for anything that is not one valid drive letter: "b" gives
// 'B', while "B:" gives 0 because of its length. The cast to unsigned char is needed because
// toupper is undefined for negative char values.
char drive_letter(const std::string& word) {
  if (word.size() != 1) return 0;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return datadisk::is_drive_letter(c) ? c : 0;
}

// The index is the menu choice. Choices 1 to 4 share two entry screens, so the lambdas fix which
// kind of sheet each one works on; the others already have the right signature.
void fill_screens(shell::Context& ctx) {
  using entry::SheetKind;
  ctx.screens[1] = [](shell::Context& c) { entry::enter_new_month(c, SheetKind::Budget); };
  ctx.screens[2] = [](shell::Context& c) { entry::enter_new_month(c, SheetKind::Actual); };
  ctx.screens[3] = [](shell::Context& c) { entry::change_subaccounts(c, SheetKind::Budget); };
  ctx.screens[4] = [](shell::Context& c) { entry::change_subaccounts(c, SheetKind::Actual); };
  ctx.screens[5] = reports::show_monthly_report;
  ctx.screens[6] = reports::show_item_year_report;
  ctx.screens[7] = reports::show_bar_charts;
  ctx.screens[8] = names::edit_names;
}

}  // namespace

std::optional<platform::PlainAnswer> answer_without_screen(const std::vector<std::string>& args) {
  datadisk::CommandLine cl = datadisk::parse_command_line(args, "");
  // The order decides which answer wins: a parse error comes before --help, and --help before
  // --version. Errors end with status 2, requested texts with 0.
  if (!cl.error.empty()) return platform::PlainAnswer{"pwmain: " + cl.error + " (see pwmain --help)", 2};
  if (cl.help) return platform::PlainAnswer{help(), 0};
  if (cl.version) return platform::PlainAnswer{version, 0};
  if (cl.positional.empty())
    return platform::PlainAnswer{
        "pwmain: no drive letters given; start pwsetup, which asks for the drives and starts pwmain.", 2};
  if (cl.positional.size() != 2 || drive_letter(cl.positional[0]) == 0 || drive_letter(cl.positional[1]) == 0)
    return platform::PlainAnswer{"pwmain: give two drive letters A to D\n" + std::string(usage), 2};
  return std::nullopt;
}

int run(platform::Console& console, const std::vector<std::string>& args, datadisk::FileOps& file_ops) {
  if (std::optional<platform::PlainAnswer> plain = answer_without_screen(args)) {
    console.tell(plain->text);
    return plain->status;
  }
  // Both positional words exist and are valid letters here, since answer_without_screen returns
  // nothing only after checking that. Loosening its checks would make the indexing below unsound.
  datadisk::CommandLine cl = datadisk::parse_command_line(args, datadisk::default_drives_folder());
  char program_drive = drive_letter(cl.positional[0]);
  char data_drive = drive_letter(cl.positional[1]);
  shell::Context ctx(console, cl.drives, file_ops);
  ctx.program_drive = program_drive;
  ctx.data_drive = data_drive;
  fill_screens(ctx);
  return shell::run_main_program(ctx);
}

}  // namespace pwmain
