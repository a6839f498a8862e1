/*
 * Sets up a data disk for one year, once the person has confirmed twice. A no to either question
 * returns before anything is written. The year is asked for last, and all the files are then
 * committed as one batch.
 */
#include "pwsetup/initialise_disk.hpp"

#include "datadisk/initial_contents.hpp"
#include "pwsetup/disk_prompts.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

namespace {

constexpr int ref_initialise = 6200;

std::string ask_year(SetupContext& ctx) {
  platform::Screen& s = ctx.screen();
  for (;;) {
    // The backslashes break up the trigraph that two question marks and a closing bracket would
    // form.
    int end = show_centred(ctx, 22, "ENTER THE YEAR(?\?\?\?):");
    // The prompt has 21 characters, so start is its first column and start + 22 is end + 1: the
    // six reversed cells show four digits with a blank on either side.
    int start = end - 21;
    s.set_colours(platform::reverse_video);
    write_at(ctx, 22, end, false, std::string(6, ' '));
    std::string year = read_digit_field(ctx, 22, start + 22, 4);
    s.set_colours(platform::normal_video);
    if (year.size() == 4) return year;
  }
}

}  // namespace

void initialise_data_disk(SetupContext& ctx) {
  ask_data_disk(ctx);
  show_centred(ctx, 10, " Do you want to initialize your");
  int end = show_centred(ctx, 11, " PENNYWORT data disk?(y/n) ", true);
  if (!ask_yes_no(ctx, 11, end)) return;
  show_centred(ctx, 15, "  This will erase all your Pennywort data on your");
  end = show_centred(ctx, 16, " data disk.  Is this what you want to do?(y/n) ", true);
  if (!ask_yes_no(ctx, 16, end)) return;
  std::string year = ask_year(ctx);
  show_centred(ctx, 22, "       INITIALIZING DATA DISK      ");
  show_centred(ctx, 23, "     PLEASE WAIT     ");
  ctx.console.present();
  // All five files land together or not at all.
  datadisk::ScopedDiskUse use(ctx.disk_use, ctx.drives.folder(ctx.data_drive), ref_initialise);
  datadisk::Batch batch = datadisk::initialisation_batch(year, ref_initialise);
  batch.describe("initialisation for the year " + year);
  ctx.data_disk().commit(batch, ref_initialise);
  clear_screen(ctx);
  show_disk_ready(ctx);
}

}  // namespace pwsetup
