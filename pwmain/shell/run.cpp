/*
 * Loads the screen texts, then runs sessions until the person exits. A disk error in any session
 * shows the error screen and starts over at the data-disk prompt; missing or bad screen texts end
 * the program with status 1.
 */
#include "pwmain/shell/run.hpp"

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/waiting_for.hpp"
#include "pwmain/shell/error_screen.hpp"
#include "pwmain/shell/main_menu.hpp"
#include "pwmain/shell/startup.hpp"

namespace shell {

int run_main_program(Context& ctx) {
  if (std::string problem = load_screen_texts(ctx); !problem.empty()) {
    ctx.console.tell("pwmain: " + problem);
    return 1;
  }
  for (;;) {
    try {
      start_session(ctx);
      ctx.console.set_waiting_for("");
      main_loop(ctx);
      return 0;
    } catch (const datadisk::DiskError& e) {
      // Whatever screen was in use is abandoned; start again at the data disk.
      ctx.disk_use.end();
      if (!e.detail().empty()) ctx.console.tell("pwmain: " + e.detail());
      // Set before handle_error, which blocks until a key is pressed; the next successful
      // start_session is followed by clearing it.
      ctx.console.set_waiting_for(datadisk::waiting_for(ctx.drives.folder(ctx.data_drive), e.code(),
                                                        datadisk::file::data_disk_files));
      handle_error(ctx, e.code(), e.reference());
    }
  }
}

}  // namespace shell
