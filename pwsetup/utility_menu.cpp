/*
 * Draws a three-line menu and carries out the digit typed. Choices 2 and 3 come back to a freshly
 * drawn menu, while choice 1 leaves for good, because hand_over returns only once start_program
 * has reported success.
 */
#include "pwsetup/utility_menu.hpp"

#include "datadisk/text_value.hpp"
#include "pwsetup/disk_prompts.hpp"
#include "pwsetup/initialise_disk.hpp"
#include "pwsetup/transfer.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

void hand_over(SetupContext& ctx) {
  std::vector<std::string> args{std::string(1, ctx.program_drive), std::string(1, ctx.data_drive)};
  for (const std::string& a : ctx.drives.as_arguments()) args.push_back(a);
  // Built once, so a retry looks for the same program on the same path with the same arguments.
  std::string program = ctx.drives.path(ctx.program_drive, "pwmain");
  clear_screen(ctx);
  while (!ctx.console.start_program(program, args)) {
    ctx.console.set_waiting_for("the main program " + program + ", which could not be started");
    clear_screen(ctx);
    ask_program_disk(ctx);
    clear_screen(ctx);
  }
}

void utility_menu(SetupContext& ctx) {
  for (;;) {
    clear_screen(ctx);
    write_at(ctx, 4, 21, false, "UTILITY MENU");
    write_at(ctx, 5, 21, false, "------------");
    write_at(ctx, 7, 21, false, "1. Go to Pennywort Main Menu");
    write_at(ctx, 9, 21, false, "2. Initialize a Pennywort data disk");
    write_at(ctx, 11, 21, false, "3. Transfer data from Ledgerlark");
    int choice = 0;
    while (choice < 1 || choice > 3) {
      // The three trailing blanks fill columns 52 to 54, so asking again wipes a refused digit
      // from column 53.
      write_at(ctx, 15, 21, false, "What would you like to do?(1-3)   ");
      choice = static_cast<int>(datadisk::text_value(read_digit_field(ctx, 15, 53, 1)));
    }
    if (choice == 1) {
      hand_over(ctx);
      return;
    }
    if (choice == 2) initialise_data_disk(ctx);
    if (choice == 3) transfer_from_checkbook(ctx);
  }
}

}  // namespace pwsetup
