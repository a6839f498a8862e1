/*
 * Runs the utility from command line to hand-over. run first deals with arguments that need only a
 * printed answer, then prepares the drives folder, and only then starts the screens: title, drive
 * dialog and menu. A DiskError thrown by these shows the error screen and goes back to the title,
 * while a normal return from the menu ends the program with status 0.
 */
#include "pwsetup/program.hpp"

#include "datadisk/disk_error.hpp"
#include "datadisk/drives.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/waiting_for.hpp"
#include "pwsetup/drive_dialog.hpp"
#include "pwsetup/drives_layout.hpp"
#include "pwsetup/error_screen.hpp"
#include "pwsetup/setup_context.hpp"
#include "pwsetup/title_screen.hpp"
#include "pwsetup/utility_menu.hpp"

namespace pwsetup {

namespace {

constexpr const char* version = "pwsetup (Pennywort) 0.1.0";
constexpr const char* help =
    "usage: pwsetup [--drives DIR] [--drive X=DIR]... [--help] [--version]\n"
    "\n"
    "Pennywort keeps a household budget for one year. pwsetup asks which drive\n"
    "holds the program disk and which the data disk, prepares data disks,\n"
    "transfers actual amounts from a checkbook disk and starts pwmain.\n"
    "\n"
    "Drives A to D are folders: drive X is DIR/X. The default DIR is\n"
    "$XDG_DATA_HOME/pennywort (or ~/.local/share/pennywort); a new or empty one\n"
    "is laid out with A as the program disk and B as an empty data disk.\n"
    "  --drives DIR    the folder that holds the drive folders (or --drives=DIR)\n"
    "  --drive X=DIR   drive X is DIR instead\n"
    "A checkbook disk's files (pointer, lkdata) go in the data drive's folder.\n"
    "\n"
    "Ctrl-C ends pwsetup at any time; Ctrl-Z suspends it and fg resumes it.";

// What a transfer reads, in the order it reads them.
const std::string transfer_files[] = {datadisk::file::year, datadisk::file::item_amounts,
                                      datadisk::file::subaccount_amounts, datadisk::file::checkbook_entries};

}  // namespace

std::optional<platform::PlainAnswer> answer_without_screen(const std::vector<std::string>& args) {
  // The default folder is left empty because this parse only serves to find errors and options;
  // its drives are not used.
  datadisk::CommandLine cl = datadisk::parse_command_line(args, "");
  // A bad argument wins over --help and --version and gives status 2.
  if (!cl.error.empty()) return platform::PlainAnswer{"pwsetup: " + cl.error + " (see pwsetup --help)", 2};
  if (!cl.positional.empty())
    return platform::PlainAnswer{"pwsetup: unexpected argument " + cl.positional[0] + " (see pwsetup --help)",
                                 2};
  if (cl.help) return platform::PlainAnswer{help, 0};
  if (cl.version) return platform::PlainAnswer{version, 0};
  return std::nullopt;
}

int run(platform::Console& console, const std::vector<std::string>& args, datadisk::FileOps& file_ops,
        const std::string& program_folder) {
  // Asked here as well, so a caller that goes straight to run gets the same answers.
  if (std::optional<platform::PlainAnswer> plain = answer_without_screen(args)) {
    console.tell(plain->text);
    return plain->status;
  }
  datadisk::CommandLine cl = datadisk::parse_command_line(args, datadisk::default_drives_folder());
  // An empty program_folder stands for the folder of the running program.
  std::string problem = lay_out_drives(cl.drives, cl.drives_given,
                                       program_folder.empty() ? running_program_folder() : program_folder);
  if (!problem.empty()) {
    console.tell("pwsetup: " + problem);
    return 1;
  }
  console.set_binding(platform::KeyBinding::Setup);
  // Made once outside the loop, so the drive letters survive a restart at the title.
  SetupContext ctx(console, cl.drives, file_ops);
  for (;;) {
    try {
      console.screen().set_colours(platform::normal_video);
      title_screen(ctx);
      drive_dialog(ctx);
      utility_menu(ctx);
      return 0;  // handed over
    } catch (const datadisk::DiskError& e) {
      if (!e.detail().empty()) console.tell("pwsetup: " + e.detail());
      // data_drive is still 0 when the error comes before the dialog has been answered, and then
      // there is no folder to look in. The text is set before handle_error because it applies
      // while that screen waits for a key.
      if (datadisk::is_drive_letter(ctx.data_drive))
        ctx.console.set_waiting_for(
            datadisk::waiting_for(ctx.drives.folder(ctx.data_drive), e.code(), transfer_files));
      handle_error(ctx, e.code(), e.reference());
      // The title that comes next waits for a key, no longer for the disk.
      ctx.console.set_waiting_for("");
    }
  }
}

}  // namespace pwsetup
