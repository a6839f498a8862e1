#include "pwtool/check/check_command.hpp"

#include "budget/sample_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/disk_history.hpp"
#include "datadisk/file_names.hpp"
#include "pwtool/check/amount_check.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/disk/writer_failure.hpp"

namespace pwtool {

namespace {

constexpr int ref_repair = 9300;

struct CheckOptions {
  std::string disk;
  bool repair = false;
};

// File damage first; amounts only when the amount files are whole, since a
// short file reads as zeros and would make every total look wrong.
std::vector<Finding> survey(datadisk::DataDisk& disk) {
  std::vector<Finding> findings = file_findings(disk);
  for (const Finding& f : findings)
    if (f.file == datadisk::file::item_amounts || f.file == datadisk::file::subaccount_amounts)
      return findings;
  std::vector<Finding> amounts = amount_findings(disk);
  findings.insert(findings.end(), amounts.begin(), amounts.end());
  return findings;
}

// A damaged history loses undo steps, never data: a note.
std::vector<Finding> history_findings(datadisk::DataDisk& disk) {
  const std::string& file = datadisk::file::history;
  try {
    if (datadisk::DiskHistory(disk).read(ref_repair).damaged > 0)
      return {{file, 0, "", "damaged: the changes before the damage can no longer be undone "
                            "(pwtool check --repair drops that part)", true}};
  } catch (const datadisk::DiskError& e) {
    if (e.code() == datadisk::error::disk_not_ready) throw;
    return {{file, 0, "", "cannot be read (error " + std::to_string(e.code()) + "); undo cannot use it", true}};
  }
  return {};
}

std::vector<Finding> check_survey(datadisk::DataDisk& disk) {
  std::vector<Finding> findings = survey(disk);
  std::vector<Finding> history = history_findings(disk);
  findings.insert(findings.end(), history.begin(), history.end());
  return findings;
}

// Only the damaged part goes; the disk's own files are not touched for it.
void repair_history(datadisk::DataDisk& disk, ToolContext& ctx) {
  datadisk::DiskHistory history(disk);
  datadisk::HistoryRead read = history.read(ref_repair);
  if (read.damaged == 0) return;
  history.keep_only(read.entries, ref_repair);
  ctx.out << datadisk::file::history << ": the damaged part of the history was dropped ("
          << read.entries.size() << (read.entries.size() == 1 ? " change" : " changes") << " kept)\n";
}

// A finding with record 0 concerns the file as a whole, such as a missing one; a bad year text is
// record 1 and does not stop the repair.
bool files_whole(const std::vector<Finding>& findings) {
  for (const Finding& f : findings)
    if (f.file != datadisk::file::journal && f.record == 0) return false;
  return true;
}

// Whether the disk stands as the repair left it, to be surveyed.
bool repair(NamedDisk& hold, ToolContext& ctx) {
  datadisk::DataDisk& disk = hold.disk();
  if (has_journal(disk)) {
    try {
      hold.recover(ref_repair);
    } catch (const datadisk::DiskError& e) {
      // A replay cut short is redone in full from the journal.
      throw ToolError{hold.folder() + ": completing the journal left behind failed (" + what_failed(e) +
                      "): it stays, and will be completed on the next use; nothing else was written"};
    }
    ctx.out << "pwjrnl: the journal left behind was completed or dropped\n";
  }
  if (budget::is_sample_disk(stored_year_text(disk))) {
    ctx.out << "year: a sample disk (19XX), its totals are left as they are\n";
    return true;
  }
  if (!files_whole(file_findings(disk))) return true;
  TotalsRepair plan = plan_totals_repair(disk);
  plan.batch.describe("check --repair");
  bool landed = plan.batch.empty() || commit_said(ctx, hold, plan.batch, ref_repair);
  for (const std::string& change : plan.changes) ctx.out << change << "\n";
  for (const std::string& left : plan.left) ctx.out << left << "\n";
  if (!plan.batch.empty()) ctx.out << hold.undo_line();
  return landed;
}

int run_check(ToolContext& ctx, const CheckOptions& options) {
  NamedDisk hold(ctx, options.disk);
  std::vector<Finding> findings;
  if (options.repair) {
    hold.take_lock();
    datadisk::ReadScope once(hold.disk());  // the repair's batch keeps the copies current
    bool landed = true;
    writing_to(hold, [&] {
      landed = repair(hold, ctx);
      if (landed) repair_history(hold.disk(), ctx);
    });
    // Half in place, the rest in the journal: the next use completes it.
    if (!landed) return 0;
    findings = check_survey(hold.disk());
  } else {
    findings = read_steadily(hold, [&] { return check_survey(hold.disk()); });
  }
  for (const Finding& f : findings) ctx.out << f.line() << "\n";
  return has_faults(findings) ? 1 : 0;
}

}  // namespace

void add_check_command(CLI::App& app, ToolContext& ctx, int& status) {
  // The parser stores into these options after this function has returned, so the callback holds a
  // share of them to keep them alive.
  auto options = std::make_shared<CheckOptions>();
  CLI::App* sub =
      app.add_subcommand("check", "Report what is damaged on a data disk; --repair mends the totals");
  sub->add_option("disk", options->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  sub->add_flag("--repair", options->repair,
                "complete a journal left behind, then make every total agree with its parts");
  sub->callback([&ctx, &status, options] { status = run_check(ctx, *options); });
}

}  // namespace pwtool
