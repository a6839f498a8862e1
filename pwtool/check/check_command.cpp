#include "pwtool/check/check_command.hpp"

#include "budget/sample_disk.hpp"
#include "datadisk/file_names.hpp"
#include "pwtool/check/amount_check.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/disk/steady_read.hpp"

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

bool files_whole(const std::vector<Finding>& findings) {
  for (const Finding& f : findings)
    if (f.file != datadisk::file::journal && f.record == 0) return false;
  return true;
}

void repair(NamedDisk& hold, ToolContext& ctx) {
  datadisk::DataDisk& disk = hold.disk();
  if (has_journal(disk)) {
    hold.recover(ref_repair);
    ctx.out << "pwjrnl: the journal left behind was completed or dropped\n";
  }
  if (budget::is_sample_disk(stored_year_text(disk))) {
    ctx.out << "year: a sample disk (19XX), its totals are left as they are\n";
    return;
  }
  if (!files_whole(file_findings(disk))) return;
  TotalsRepair plan = plan_totals_repair(disk);
  if (!plan.batch.empty()) hold.commit(plan.batch, ref_repair);
  for (const std::string& change : plan.changes) ctx.out << change << "\n";
  for (const std::string& left : plan.left) ctx.out << left << "\n";
}

int run_check(ToolContext& ctx, const CheckOptions& options) {
  NamedDisk hold(ctx, options.disk);
  std::vector<Finding> findings;
  if (options.repair) {
    hold.take_lock();
    datadisk::ReadScope once(hold.disk());  // the repair's batch keeps the copies current
    repair(hold, ctx);
    findings = survey(hold.disk());
  } else {
    findings = read_steadily(hold, [&] { return survey(hold.disk()); });
  }
  for (const Finding& f : findings) ctx.out << f.line() << "\n";
  return has_faults(findings) ? 1 : 0;
}

}  // namespace

void add_check_command(CLI::App& app, ToolContext& ctx, int& status) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* sub =
      app.add_subcommand("check", "Report what is damaged on a data disk; --repair mends the totals");
  sub->add_option("disk", options->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  sub->add_flag("--repair", options->repair,
                "complete a journal left behind, then make every total agree with its parts");
  sub->callback([&ctx, &status, options] { status = run_check(ctx, *options); });
}

}  // namespace pwtool
