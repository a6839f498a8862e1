#include <cstdio>
#include <optional>

#include "pwtool/statements/checkbook_files.hpp"
#include "pwtool/statements/checkbook_lines.hpp"
#include "pwtool/statements/checkbook_report.hpp"
#include "pwtool/statements/checkbook_command.hpp"
#include "pwtool/disk/disk_hold.hpp"
#include "pwtool/disk/steady_read.hpp"

namespace pwtool {

namespace {

constexpr int ref_encode_entry = 9730;

struct CheckbookOptions {
  std::vector<std::string> statements;
  std::string rules, out, show;
  bool dry_run = false, append = false;
  std::optional<int> year;
};

std::string year_key_of(int year) {
  char key[8];
  std::snprintf(key, sizeof key, "%02d", year % 100);
  return key;
}

std::string plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int show_checkbook(ToolContext& ctx, const CheckbookOptions& o) {
  DiskHold hold(ctx, o.show);
  std::vector<datadisk::Bytes> records =
      read_steadily(hold, [&] { return read_checkbook_records(hold.disk()); });
  print_checkbook_entries(ctx.out, records);
  ctx.out << "\n";
  print_transfer_totals(ctx.out, records, o.year ? year_key_of(*o.year) : most_common_year_key(records));
  return 0;
}

void print_summary(std::ostream& out, const CheckbookSelection& s) {
  out << plural(s.taken, "entry", "entries");
  if (s.year != 0) out << " of " << s.year;  // no dated line at all gives no year
  out << "; left out: " << plural(s.undated, "line", "lines") << " without a date, "
      << plural(s.other_year, "line", "lines") << " of another year, " << plural(s.overlaps, "line", "lines")
      << " already in another statement\n";
}

int make_checkbook(ToolContext& ctx, const CheckbookOptions& o) {
  if (o.statements.empty()) throw ToolError{"checkbook wants one or more statements (or --show DIR)"};
  if (o.rules.empty()) throw ToolError{"checkbook wants --rules RULES.toml"};
  if (o.out.empty() && !o.dry_run) throw ToolError{"checkbook wants --out DIR (or --dry-run)"};
  if (o.append && o.out.empty()) throw ToolError{"--append wants --out DIR"};
  CheckbookRules rules = read_checkbook_rules(o.rules);
  std::vector<Statement> statements;
  for (const std::string& path : o.statements) statements.push_back(read_statement(path, rules.layout));
  CheckbookSelection selection = select_checkbook_lines(statements, rules, o.year);

  std::optional<DiskHold> hold;
  if (!o.out.empty()) hold.emplace(ctx, o.out);
  // A run that writes holds the folder from reading what is there to the
  // write, so nothing changes in between.
  if (hold && !o.dry_run) hold->take_lock();
  std::vector<datadisk::Bytes> records;
  if (o.append)
    records = o.dry_run ? read_steadily(*hold, [&] { return read_checkbook_records(hold->disk()); })
                        : read_checkbook_records(hold->disk());
  std::size_t kept = records.size();
  for (const CheckbookLine& c : selection.lines)
    if (c.fate == LineFate::Taken)
      records.push_back(datadisk::encode_ledger_entry(ledger_entry(c), ref_encode_entry));

  if (o.dry_run) {
    print_checkbook_lines(ctx.out, selection);
    ctx.out << "\n";
    print_transfer_totals(ctx.out, records, year_key_of(selection.year));
    ctx.out << "\n";
  }
  print_summary(ctx.out, selection);
  if (selection.unmatched > 0) {
    for (const CheckbookLine& c : selection.lines)
      if (c.fate == LineFate::NoRule)
        ctx.err << c.line->file << " line " << c.line->line << ": no rule matches \"" << c.line->description
                << "\"\n";
    ctx.err << "pwtool: " << plural(selection.unmatched, "line matches", "lines match")
            << " no rule and the rules give no default: nothing written\n";
    return 1;
  }
  require_countable(records.size());
  if (o.dry_run) {
    ctx.out << "dry run: nothing written\n";
    return 0;
  }
  write_checkbook_files(hold->disk(), records);
  ctx.out << o.out << ": pointer and lkdata hold "
          << plural(static_cast<int>(records.size()), "entry", "entries");
  if (o.append) ctx.out << " (" << kept << " before, " << records.size() - kept << " added)";
  ctx.out << "\n";
  return 0;
}

}  // namespace

void add_checkbook_command(CLI::App& app, ToolContext& ctx, int& status) {
  auto o = std::make_shared<CheckbookOptions>();
  CLI::App* sub = app.add_subcommand(
      "checkbook", "Turn bank statements (CSV) into the checkbook files pointer and lkdata for the transfer");
  sub->footer(
      "The rules file (TOML) names the statement's columns ([columns]), its forms ([format]) and the\n"
      "[[rule]]s that give each line a code; man pwtool shows every key.");
  sub->add_option("statements", o->statements, "the bank statements, CSV")->type_name("STATEMENT.csv");
  sub->add_option("--rules", o->rules, "the columns, formats and rules that give each line its code")
      ->type_name("RULES.toml");
  sub->add_option("--out", o->out, "the folder (or drive letter) that gets pointer and lkdata")
      ->type_name("DIR");
  sub->add_flag("--dry-run", o->dry_run, "write nothing: show each line's code and the transfer's totals");
  sub->add_flag("--append", o->append, "add the entries after those already in DIR");
  sub->add_option("--year", o->year, "take the lines of this year (default: the year most lines have)")
      ->type_name("YYYY")
      ->check(CLI::Range(1000, 9999));
  sub->add_option("--show", o->show, "list the entries of the checkbook files in DIR and their totals")
      ->type_name("DIR");
  sub->callback([&ctx, &status, o] {
    if (!o->show.empty()) {
      if (!o->statements.empty() || !o->rules.empty() || !o->out.empty() || o->append || o->dry_run)
        throw ToolError{"--show DIR takes no statements, --rules, --out, --append or --dry-run"};
      status = show_checkbook(ctx, *o);
    } else {
      status = make_checkbook(ctx, *o);
    }
  });
}

}  // namespace pwtool
