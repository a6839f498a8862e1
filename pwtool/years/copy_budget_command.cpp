/*
 * Copies one month's budget into a range of months on the same disk. The command's callback hands
 * the parsed options to run_copy_budget, which checks both month arguments before it opens the
 * disk and then either prints a dry run or commits. Both paths build each target month with
 * typed_copy, so a dry run meets the same sum limit and shows the same amounts as the real copy.
 * The real copy collects its months in one batch and commits that batch once, under the lock.
 */
#include "pwtool/years/copy_budget_command.hpp"

#include <cstdio>
#include <memory>
#include <vector>

#include "budget/month_sheet.hpp"
#include "budget/name_tables.hpp"
#include "budget/sample_disk.hpp"
#include "datadisk/file_names.hpp"
#include "pwtool/disk/disk_guards.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/disk/utf8_text.hpp"
#include "pwtool/disk/writer_failure.hpp"

namespace pwtool {

namespace {

constexpr int ref_copy_budget = 9700;

struct CopyBudgetOptions {
  std::string disk, to;
  int from = 0;
  bool dry_run = false;
};

// Both ends are included; parse_months returns only spans with 1 <= first <= last <= 12.
struct MonthSpan {
  int first, last;
};

// The count of fields sscanf fills tells the forms apart: "4" fills one and becomes 4 to 4, "2-12"
// fills three, and "2-12x" fills four and is refused. A malformed text leaves 0 to 0, so the range
// test below is the one place that throws. It also catches "5-3", and "2--3", which reads as 2 to
// -3.
MonthSpan parse_months(const std::string& text) {
  int first = 0, last = 0;
  char dash = 0, rest = 0;
  int fields = std::sscanf(text.c_str(), "%d%c%d%c", &first, &dash, &last, &rest);
  // sscanf alone would skip leading blanks and accept a plus sign, so the characters are checked
  // as well: " 4" and "+4" are refused.
  if (fields == 1 && text.find_first_not_of("0123456789") == std::string::npos)
    last = first;
  else if (!(fields == 3 && dash == '-' && text.find_first_not_of("0123456789-") == std::string::npos))
    first = last = 0;
  if (first < 1 || last > 12 || first > last)
    throw ToolError{"--to wants a month 1 to 12 or a range such as 2-12, not \"" + text + "\""};
  return {first, last};
}

// The source month as a person would type it into an erased month: each
// line under the sum limit, each category then summed into the totals.
budget::MonthSheet typed_copy(const budget::MonthSheet& source, int month, const NamedDisk& hold) {
  budget::MonthSheet sheet;
  budget::clear_sheet(sheet, datadisk::SheetKind::Budget, month);
  for (int c = 1; c <= datadisk::category_count; ++c) {
    for (int s = 1; s <= 10; ++s) {
      // The check is given the change to the line, the new amount less what stands there. It looks
      // across categories too: 999999 in category 2 and 1 in category 16 are refused, though each
      // would fit alone.
      float amount = source.line(c, s);
      if (budget::check_sum_limit(sheet, c, amount - sheet.line(c, s)))
        throw ToolError{hold.name() + ": month " + std::to_string(source.month) +
                        "'s budget passes the sum limit of 999999 (pwtool check " + hold.name() +
                        " tells more)"};
      sheet.line(c, s) = amount;
    }
    budget::apply_category_sum(sheet, c);
    sheet.comments[budget::at(c)] = source.comments[budget::at(c)];
    sheet.remarks[budget::at(c)] = source.remarks[budget::at(c)];
  }
  // Each item is flagged, even where the source holds zero, so that an old amount in the target
  // month is replaced: 5 becomes 0.
  sheet.save_flags.fill(true);
  return sheet;
}

// Nine significant digits tell any two different floats apart, and whole amounts print without a
// decimal point or exponent: 3000 gives "3000", while 0.1f gives "0.100000001".
std::string amount_text(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(amount));
  return text;
}

// Finds a change that the category total hides: 800 + 50 and 850 + 0 have the same sum but
// different lines.
bool lines_differ(const budget::MonthSheet& a, const budget::MonthSheet& b, int c) {
  for (int s = 1; s <= 10; ++s)
    if (a.line(c, s) != b.line(c, s)) return true;
  return false;
}

// What the copy changes in one month, a line per item; none when nothing.
std::vector<std::string> changes(const budget::MonthSheet& now, const budget::MonthSheet& copy,
                                 const budget::NameTables& names) {
  Utf8Text utf8;
  std::vector<std::string> lines;
  std::string month = "month " + std::to_string(copy.month) + ", ";
  for (int c = 1; c <= datadisk::category_count; ++c) {
    std::vector<std::string> parts;
    float before = now.amounts[budget::at(c)], after = copy.amounts[budget::at(c)];
    // A changed total is shown as numbers; changed lines are mentioned only when the total stays
    // the same.
    if (before != after)
      parts.push_back(amount_text(before) + " -> " + amount_text(after));
    else if (lines_differ(now, copy, c))
      parts.push_back("sub-accounts");
    if (now.comments[budget::at(c)] != copy.comments[budget::at(c)]) parts.push_back("comment");
    if (now.remarks[budget::at(c)] != copy.remarks[budget::at(c)]) parts.push_back("remarks");
    if (parts.empty()) continue;
    std::string line = month + utf8(names.item_names[budget::at(c)]) + ":";
    for (std::size_t k = 0; k < parts.size(); ++k) line += (k == 0 ? " " : ", ") + parts[k];
    lines.push_back(line);
  }
  // The totals as the category sums left them; whole amounts under the sum
  // limit add up exactly, so the save writes the same.
  float expense_before = now.amounts[17], expense_after = copy.amounts[17];
  float net_before = now.amounts[18], net_after = copy.amounts[18];
  if (expense_before != expense_after)
    lines.push_back(month + utf8(names.item_names[17]) + ": " + amount_text(expense_before) + " -> " +
                    amount_text(expense_after));
  if (net_before != net_after)
    lines.push_back(month + utf8(names.item_names[18]) + ": " + amount_text(net_before) + " -> " +
                    amount_text(net_after));
  return lines;
}

std::string months_text(MonthSpan span) {
  return span.first == span.last
             ? "month " + std::to_string(span.first)
             : "months " + std::to_string(span.first) + " to " + std::to_string(span.last);
}

// Shared by the dry run and the real copy, so both refuse the same disks. Soundness is checked
// before the stored year is read.
void require_copyable(NamedDisk& hold) {
  require_sound_disk(hold);
  if (budget::is_sample_disk(stored_year_text(hold.disk())))
    throw ToolError{hold.name() + ": a sample disk (19XX) is never saved to; nothing copied"};
}

// What the copy would change, month by month, as read from the disk.
std::string dry_run_text(NamedDisk& hold, int from, MonthSpan span) {
  require_copyable(hold);
  datadisk::DataDisk& disk = hold.disk();
  budget::MonthSheet source;
  budget::load_sheet(disk, source, datadisk::SheetKind::Budget, from);
  budget::NameTables names;
  budget::load_names(disk, names, ref_copy_budget, ref_copy_budget);
  // The report is built whole before it is returned, so a month refused by typed_copy leaves no
  // partial list on the output.
  std::string text;
  for (int m = span.first; m <= span.last; ++m) {
    budget::MonthSheet now;
    budget::load_sheet(disk, now, datadisk::SheetKind::Budget, m);
    std::vector<std::string> lines = changes(now, typed_copy(source, m, hold), names);
    if (lines.empty()) text += "month " + std::to_string(m) + ": unchanged\n";
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

void run_copy_budget(ToolContext& ctx, const CopyBudgetOptions& o) {
  if (o.from < 1 || o.from > 12) throw ToolError{"--from wants a month 1 to 12"};
  MonthSpan span = parse_months(o.to);
  NamedDisk hold(ctx, o.disk);
  std::string what = "month " + std::to_string(o.from) + "'s budget";
  if (o.dry_run) {
    // A reader, like every dry run: it works beside a program that holds the disk.
    ctx.out << read_steadily(hold, [&] { return dry_run_text(hold, o.from, span); });
    ctx.out << "dry run: " << what << " would go into " << months_text(span) << "; nothing written\n";
    return;
  }
  writing_to(hold, [&] {
    // The lock comes before the checks and the load, so the copy is built from what was read while
    // holding it.
    hold.take_lock();
    require_copyable(hold);
    budget::MonthSheet source;
    budget::load_sheet(hold.disk(), source, datadisk::SheetKind::Budget, o.from);
    // One batch takes the whole span. If typed_copy throws for a month, the commit is never
    // reached and no month is written. The source is loaded once beforehand, so a span that
    // includes the source month does no harm to the others.
    datadisk::Batch batch;
    for (int m = span.first; m <= span.last; ++m) budget::add_sheet_writes(batch, typed_copy(source, m, hold));
    batch.describe("copy-budget " + std::to_string(o.from) + " to " + o.to);
    commit_said(ctx, hold, batch, ref_copy_budget);
  });
  ctx.out << o.disk << ": " << what << " copied into " << months_text(span)
          << " (amounts, comments, remarks and totals; actual amounts unchanged)\n"
          << hold.undo_line();
}

}  // namespace

void add_copy_budget_command(CLI::App& app, ToolContext& ctx, int& status) {
  // The callback runs after this function has returned, so it shares ownership of the options that
  // CLI11 fills in. ctx and status are held by reference and must outlive the parse. A throw from
  // the run skips the status assignment.
  auto o = std::make_shared<CopyBudgetOptions>();
  CLI::App* sub = app.add_subcommand(
      "copy-budget", "Copy one month's budget into other months (amounts, comments, remarks); actual stays");
  sub->add_option("disk", o->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  sub->add_option("--from", o->from, "the month whose budget is copied, 1 to 12")->required()->type_name("M");
  sub->add_option("--to", o->to, "the month, or months N-K, that take it")->required()->type_name("N[-K]");
  sub->add_flag("--dry-run", o->dry_run, "show what would change, one line an item, and write nothing");
  sub->callback([&ctx, &status, o] {
    run_copy_budget(ctx, *o);
    status = 0;
  });
}

}  // namespace pwtool
