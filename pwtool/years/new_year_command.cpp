/*
 * Creates a new year's data disk that takes its names, and on request its budgets, from an
 * existing one. The year text and the two folders are checked first, then both disks are locked
 * before anything is read from OLD. The initialisation's writes, the names and the budget months
 * are gathered in one batch, which is committed to NEW alone.
 */
#include <memory>

#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "budget/year_text.hpp"
#include "datadisk/initial_contents.hpp"
#include "pwtool/years/new_year_command.hpp"
#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/writer_failure.hpp"

namespace pwtool {

namespace {

constexpr int ref_new_year = 9600;

struct NewYearOptions {
  std::string old_disk, new_disk, year;
  bool copy_budgets = false;
};

void run_new_year(ToolContext& ctx, const NewYearOptions& o) {
  if (!budget::is_typed_year_text(o.year))
    throw ToolError{"--year wants four digits (or blanks, as the initialisation takes them), not \"" +
                    o.year + "\""};
  NamedDisk old_use(ctx, o.old_disk);
  NamedDisk new_use(ctx, o.new_disk);
  // Compares the folders the two disks resolved to, not the words typed, and does so before either
  // lock is taken.
  if (old_use.folder() == new_use.folder()) throw ToolError{"OLD and NEW are the same folder"};
  writing_to(new_use, [&] {
    old_use.take_lock();
    new_use.take_lock();
  });
  datadisk::ReadScope once(old_use.disk());  // each file of OLD read once
  datadisk::Batch batch = datadisk::initialisation_batch(o.year, ref_new_year);
  // OLD is only read here; the writes collected in the batch are meant for NEW. If OLD is refused
  // as unsound, NEW has not been written to yet.
  writing_to(old_use, [&] {
    require_sound_disk(old_use);
    budget::NameTables names;
    budget::load_names(old_use.disk(), names, ref_new_year, ref_new_year);
    budget::NameWriteFlags every_name;
    every_name.fill(true);
    budget::add_name_writes(batch, names, every_name);
    if (o.copy_budgets) {
      budget::MonthSheet sheet;
      for (int m = 1; m <= datadisk::month_count; ++m) {
        budget::load_sheet(old_use.disk(), sheet, datadisk::SheetKind::Budget, m);
        // The loaded month goes over whole, with its stored totals as they are; unlike
        // copy-budget, nothing is summed again.
        sheet.save_flags.fill(true);
        budget::add_sheet_writes(batch, sheet);
      }
    }
  });
  writing_to(new_use, [&] {
    // The check for an existing data disk runs under NEW's lock, directly before the commit.
    refuse_a_data_disk(new_use);
    commit_said(ctx, new_use, batch, ref_new_year);
  });
  ctx.out << o.new_disk << ": a data disk for " << o.year << " with the names"
          << (o.copy_budgets ? " and budgets" : "") << " of " << o.old_disk << "\n";
}

}  // namespace

void add_new_year_command(CLI::App& app, ToolContext& ctx, int& status) {
  // Shared with the callback, which runs during the parse, after this function has returned.
  auto o = std::make_shared<NewYearOptions>();
  CLI::App* sub =
      app.add_subcommand("new-year", "Lay out next year's data disk with this year's names (and budgets)");
  sub->add_option("old", o->old_disk, "this year's data disk: a drive letter A to D, or a folder")
      ->required()
      ->type_name("OLD");
  sub->add_option("new", o->new_disk, "the folder (or drive) of the new data disk; it must hold none yet")
      ->required()
      ->type_name("NEW");
  sub->add_option("--year", o->year, "the new disk's year, four digits")->required()->type_name("YYYY");
  sub->add_flag("--copy-budgets", o->copy_budgets,
                "copy OLD's twelve budget months; actual amounts stay zero");
  sub->callback([&ctx, &status, o] {
    run_new_year(ctx, *o);
    status = 0;
  });
}

}  // namespace pwtool
