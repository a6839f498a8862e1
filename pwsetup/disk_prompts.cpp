/*
 * Shows the utility's disk-change messages and holds the program until a key is pressed.
 * ask_data_disk clears the screen before and after itself; the other two draw over what is there,
 * so a caller that wants an empty screen clears it first.
 */
#include "pwsetup/disk_prompts.hpp"

#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

namespace {
void press_a_key(SetupContext& ctx, int row) {
  show_centred(ctx, row, "Press a key to continue");
  write_at(ctx, 25, 1, false, std::string(78, ' '));
  wait_key(ctx);
}
}  // namespace

void ask_data_disk(SetupContext& ctx) {
  clear_screen(ctx);
  show_centred(ctx, 10, std::string(" Place a PENNYWORT data disk in drive ") + ctx.data_drive);
  show_centred(ctx, 11, "Press a key to continue");
  wait_key(ctx);
  clear_screen(ctx);
}

void show_disk_ready(SetupContext& ctx) {
  show_centred(ctx, 10, "Your PENNYWORT data disk is now ready");
  press_a_key(ctx, 12);
}

void ask_program_disk(SetupContext& ctx) {
  show_centred(ctx, 11, std::string("Place PENNYWORT program disk in drive ") + ctx.program_drive);
  press_a_key(ctx, 12);
}

}  // namespace pwsetup
