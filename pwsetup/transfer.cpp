/*
 * Rebuilds a year's actual amounts on the data disk from one or more checkbook disks.
 * transfer_from_checkbook reads the year from the data disk, then calls read_checkbook_disk once
 * for each checkbook disk, adding to one set of totals in memory. write_back stores those totals
 * at the end. Both kinds of disk use the same data drive in turn, so each step prompts for its
 * disk and opens it anew.
 */
#include "pwsetup/transfer.hpp"

#include <cstdio>

#include "budget/transfer_totals.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "pwsetup/disk_prompts.hpp"
#include "pwsetup/utility_screen.hpp"

namespace pwsetup {

namespace {

constexpr int ref_year = 6310;
constexpr int ref_entries = 6320;
constexpr int ref_pointer = 6330;
constexpr int ref_write_back = 6340;

// Right-aligned in four columns, with a percent sign before a number that is too wide: 42 gives
// two blanks and 42, 12345 gives %12345.
std::string record_counter(int r) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", r);
  const std::string counter(text);
  return r > 9999 ? "%" + counter : counter;
}

// Adds to the totals it is given without clearing them, so the caller can run it for several
// disks.
void read_checkbook_disk(SetupContext& ctx, budget::TransferTotals& totals, const std::string& year_key) {
  write_at(ctx, 22, 10, false, std::string(67, ' '));
  show_centred(ctx, 22, std::string(" Place LEDGERLARK data disk in drive ") + ctx.data_drive);
  show_centred(ctx, 23, "Press a key to continue");
  wait_key(ctx);
  write_at(ctx, 22, 14, false, std::string(62, ' '));
  write_at(ctx, 23, 20, false, std::string(35, ' '));
  datadisk::DataDisk disk = ctx.data_disk();
  datadisk::RecordFile entries = datadisk::open_checkbook_entries(disk, ref_entries);
  write_at(ctx, 22, 8, false, std::string(70, ' '));
  show_centred(ctx, 22, " PROCESSING DATA ON DISK");
  show_centred(ctx, 23, "      PLEASE WAIT      ");
  ctx.console.present();
  // The checkbook's files are only read; a missing pointer file counts 0.
  int count =
      datadisk::decode_pointer_count(datadisk::open_checkbook_pointer(disk).read_record(1, ref_pointer));
  write_at(ctx, 25, 32, false, "RECORD#:");
  // Records count from 1; with a count of 0 the loop is skipped and the totals stay as they are.
  for (int r = 1; r <= count; ++r) {
    std::optional<datadisk::LedgerEntry> entry =
        datadisk::decode_ledger_entry(entries.read_record(r, ref_entries));
    if (!entry) break;  // the count promised more than the file holds
    budget::add_checkbook_entry(totals, *entry, year_key);
    // Shows records read, not entries added: one that add_checkbook_entry leaves out still moves
    // the counter on.
    write_at(ctx, 25, 40, false, record_counter(r));
    ctx.console.present_progress();
  }
  write_at(ctx, 25, 1, false, std::string(77, ' '));
  write_at(ctx, 23, 2, false, std::string(76, ' '));
}

void write_back(SetupContext& ctx, budget::TransferTotals& totals) {
  clear_screen(ctx);
  show_centred(ctx, 10, std::string(" Place a PENNYWORT data disk in drive ") + ctx.data_drive);
  show_centred(ctx, 11, "Press a key to continue");
  // A checkbook disk may still be in the drive, so the data disk is opened only after this key.
  wait_key(ctx);
  show_centred(ctx, 22, " WRITING DATA TO DATA DISK");
  show_centred(ctx, 23, "    PLEASE WAIT    ");
  ctx.console.present();
  datadisk::DataDisk disk = ctx.data_disk();
  budget::write_actual_year(disk, totals, ref_write_back);
  // The undo hint needs a history entry to go back to, so it is given only when there is one.
  if (disk.last_history_entry() != 0)
    ctx.console.tell("pwsetup: the transfer rewrote the actual amounts in " + disk.folder() + "; pwtool undo " +
                     disk.folder() + " puts back what it replaced");
  clear_screen(ctx);
  show_disk_ready(ctx);
}

}  // namespace

void transfer_from_checkbook(SetupContext& ctx) {
  clear_screen(ctx);
  write_at(ctx, 15, 9, false, "This will rewrite all your actual data on your Pennywort");
  write_at(ctx, 16, 9, false, "data disk.  Is this what you want to do?(y/n)   ");
  // The question ends at column 53, so the answer at 55 leaves one blank after it.
  if (!ask_yes_no(ctx, 16, 55)) return;
  ask_data_disk(ctx);
  // Lasts until the function is left, by a return or an error, and so spans the prompts for
  // changing disks.
  datadisk::ScopedDiskUse use(ctx.disk_use, ctx.drives.folder(ctx.data_drive), ref_year);
  datadisk::DataDisk disk = ctx.data_disk();
  // Comes before the year is read, so that the year is not taken from a half-written batch.
  disk.recover(ref_year);  // a batch cut short last time
  std::string year = datadisk::decode_text(
      datadisk::open_year_file(disk, false, ref_year).read_record(1, ref_year), datadisk::year_length);
  // The last two digits of the year, as in 86 for 1986, are what the entries are matched against.
  std::string year_key = year.substr(2, 2);
  clear_screen(ctx);
  show_centred(ctx, 10, "Are you using data from your");
  int end = show_centred(ctx, 11, "LEDGERLARK data disk?(y/n) ", true);
  if (!ask_yes_no(ctx, 11, end)) return;
  // The transfer rewrites the year from the checkbook disks of this
  // transfer alone: a retry after an error, or a second transfer, must not
  // add the same entries again.
  budget::TransferTotals totals;
  // The question follows the reading, so at least one checkbook disk is read before write_back
  // runs.
  for (;;) {
    read_checkbook_disk(ctx, totals, year_key);
    end = show_centred(ctx, 22, " Process another LEDGERLARK data disk?(y/n) ", true);
    if (!ask_yes_no(ctx, 22, end)) break;
  }
  write_back(ctx, totals);
}

}  // namespace pwsetup
