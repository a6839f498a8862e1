/*
 * Connects the budget library's month sheet to the disk and year text held in the context, and
 * shows the refusal of a too large sum.
 */
#include "pwmain/entry/month_storage.hpp"

#include "budget/sample_disk.hpp"
#include "pwmain/shell/screen_ops.hpp"

namespace entry {

void load_month(shell::Context& ctx, MonthSheet& sheet, SheetKind kind, int month) {
  datadisk::DataDisk disk = ctx.data_disk();
  budget::load_sheet(disk, sheet, kind, month);
}

void save_month(shell::Context& ctx, const MonthSheet& sheet) {
  ctx.console.present();
  datadisk::DataDisk disk = ctx.data_disk();
  budget::save_sheet(disk, sheet, budget::is_sample_disk(ctx.year_text));
}

void show_sum_too_large(shell::Context& ctx, int row) {
  // The first write hides the cursor, so its state is kept here and restored by the blanking
  // write.
  bool visible = ctx.screen().cursor().visible;
  shell::write_at(ctx, row, 32, false, "SUM TOO LARGE");
  shell::sound_tone(ctx, 100, 1);
  shell::wait_second_changes(ctx, 3);
  shell::write_at(ctx, row, 32, visible, std::string(13, ' '));
}

}  // namespace entry
