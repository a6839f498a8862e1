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

constexpr const char* usage =
    "usage: pwmain PROGRAM_DRIVE DATA_DRIVE [--drives DIR] [--drive X=DIR]...\n"
    "Drive X is the folder DIR/X (default DIR: ~/.local/share/pennywort); --drive maps one\n"
    "drive elsewhere. Start pwsetup instead: it asks for the drives and starts pwmain.";

char drive_letter(const std::string& word) {
  if (word.size() != 1) return 0;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return datadisk::is_drive_letter(c) ? c : 0;
}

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
  if (cl.help) return platform::PlainAnswer{usage, 0};
  if (!cl.error.empty()) return platform::PlainAnswer{"pwmain: " + cl.error, 2};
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
