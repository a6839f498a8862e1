#include "pwtool/statements/checkbook_command.hpp"

#include <cstdio>
#include <ctime>
#include <optional>

#include "datadisk/disk_error.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/statements/checkbook_files.hpp"
#include "pwtool/statements/checkbook_lines.hpp"
#include "pwtool/statements/checkbook_report.hpp"
#include "pwtool/statements/checkbook_write.hpp"

namespace pwtool {

namespace {

constexpr int ref_encode_entry = 9730;
constexpr int ref_complete_journal = 9750;

// Filled by the option parser. An empty string stands for an option that was not given, so an
// option given an empty value counts as absent too.
struct CheckbookOptions {
  std::vector<std::string> statements;
  std::string rules, out, show;
  bool dry_run = false, append = false, allow_empty = false;
  std::optional<int> year;
};

// Two digits with a leading zero: 1991 gives "91" and 2005 gives "05". The century is lost, so
// 1991 and 2091 share a key.
std::string year_key_of(int year) {
  char key[8];
  std::snprintf(key, sizeof key, "%02d", year % 100);
  return key;
}

std::string plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The year the entries are of: the data disk's in the folder, which --year
// may only repeat; else --year; else none yet.
std::optional<int> entries_year(NamedDisk* hold, std::optional<int> asked) {
  std::optional<int> disk = hold ? data_disk_year(hold->disk()) : std::nullopt;
  if (disk && asked && *disk != *asked)
    throw ToolError{"--year " + std::to_string(*asked) + " disagrees with the data disk in " + hold->name() +
                    ", which is of " + std::to_string(*disk) + ": leave --year out"};
  return disk ? disk : asked;
}

// The year a two-digit year is read near: --year, else the data disk's,
// else this year's (a sample disk, or none).
int run_year(NamedDisk* hold, std::optional<int> asked) {
  if (asked) return *asked;
  if (hold) {
    try {
      if (std::optional<int> disk = data_disk_year(hold->disk())) return *disk;
    } catch (const datadisk::DiskError&) {
      // Read again, and refused, where the run needs the disk.
    } catch (const ToolError&) {
    }
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

int show_checkbook(ToolContext& ctx, const CheckbookOptions& o) {
  NamedDisk hold(ctx, o.show);
  refuse_folders_for_files(ctx, hold);
  std::optional<int> disk_year, year;
  ItemNames names = new_disk_item_names();
  // Read without the disk's hold, beside a program that saves to it.
  std::vector<datadisk::Bytes> records = read_steadily(hold, [&] {
    refuse_unfinished_write(hold);
    disk_year = data_disk_year(hold.disk());
    year = entries_year(&hold, o.year);
    names = disk_year ? item_names_of(hold.disk()) : new_disk_item_names();
    std::vector<datadisk::Bytes> held = read_checkbook_records(hold.disk());
    if (held.empty() && !holds_checkbook_files(hold.disk()))
      throw ToolError{hold.name() + ": no checkbook files (pointer and lkdata) to show; pwtool checkbook with --out " +
                      hold.name() + " writes them"};
    return held;
  });
  if (disk_year) ctx.out << hold.name() << " holds the data disk of " << *disk_year << "\n";
  print_checkbook_entries(ctx.out, records);
  ctx.out << "\n";
  print_transfer_totals(ctx.out, records, year ? year_key_of(*year) : most_common_year_key(records),
                        year.value_or(0), names);
  return 0;
}

void print_summary(std::ostream& out, const CheckbookSelection& s) {
  out << plural(s.taken, "entry", "entries");
  if (s.year != 0) out << " of " << s.year;  // no dated line at all gives no year
  out << "; left out: " << plural(s.undated, "line", "lines") << " without a date, "
      << plural(s.other_year, "line", "lines") << " of another year, " << plural(s.overlaps, "line", "lines")
      << " already in another statement";
  if (s.skipped) out << ", " << plural(s.skipped, "line", "lines") << " that skip_when skips";
  if (s.rule_skips) out << ", " << plural(s.rule_skips, "line", "lines") << " a rule skips";
  if (s.not_booked) out << ", " << plural(s.not_booked, "entry", "entries") << " not booked";
  if (s.other_currency)
    out << ", " << plural(s.other_currency, "line", "lines") << " in another currency than " << s.currency;
  if (s.other_sections)
    out << ", " << plural(s.other_sections, "entry", "entries") << " of sections it does not read";
  out << "\n";
  if (s.figure_warnings)
    out << plural(s.figure_warnings, "figure", "figures")
        << " that a statement states of itself disagree with its entries (see above)\n";
}

// Each statement's taken lines as the records they become.
std::vector<std::vector<datadisk::Bytes>> records_by_statement(const CheckbookSelection& selection,
                                                               std::size_t statements) {
  // One slot for each statement, indexed by its position on the command line. A statement with no
  // taken line keeps an empty slot, so the slots still match the statement list.
  std::vector<std::vector<datadisk::Bytes>> out(statements);
  for (const CheckbookLine& c : selection.lines)
    if (c.fate == LineFate::Taken)
      out[c.statement].push_back(datadisk::encode_ledger_entry(ledger_entry(c), ref_encode_entry));
  return out;
}

// How many entries the folder's checkbook files hold; files too damaged to
// count hold none that a plain run would lose.
std::vector<datadisk::Bytes> held_records(NamedDisk& hold, bool append) {
  try {
    return read_checkbook_records(hold.disk());
  } catch (const ToolError&) {
    if (append) throw;
    return {};
  }
}

// What a run reads of its folder before it writes: whether it holds a data
// disk, the year of the entries, and the checkbook entries there.
struct FolderNow {
  bool data_disk = false;
  ItemNames names = new_disk_item_names();  // the data disk's, for its totals
  std::optional<int> year;
  std::vector<datadisk::Bytes> records;
};

FolderNow folder_now(NamedDisk& hold, const CheckbookOptions& o) {
  FolderNow now;
  now.data_disk = holds_data_disk(hold.disk());
  if (now.data_disk) now.names = item_names_of(hold.disk());
  now.year = entries_year(&hold, o.year);
  now.records = held_records(hold, o.append);
  return now;
}

void refuse_incomplete_options(const CheckbookOptions& o) {
  if (o.statements.empty()) throw ToolError{"checkbook wants one or more statements (or --show DIR)"};
  if (o.rules.empty()) throw ToolError{"checkbook wants --rules RULES.toml"};
  if (o.out.empty() && !o.dry_run) throw ToolError{"checkbook wants --out DIR (or --dry-run)"};
}

// A write cut short is completed first, so that what follows reads the
// folder as that write left it.
void complete_cut_short_write(ToolContext& ctx, NamedDisk& hold, const CheckbookOptions& o,
                              bool& completed_journal) {
  if (!has_journal(hold.disk())) return;
  try {
    hold.recover(ref_complete_journal);
  } catch (const datadisk::DiskError& e) {
    // Replay may have written part of the journal: it is redone in full
    // on the next use.
    throw ToolError{o.out + ": completing the journal that a cut-short write left behind failed (" +
                    what_failed(e) +
                    "): it will be completed on the next use (a checkbook run with --out, or pwtool check "
                    "--repair " +
                    o.out + "); nothing else was written"};
  }
  completed_journal = true;
  ctx.out << o.out << ": completed or dropped the journal that a cut-short write left behind\n";
}

// The folder as the run finds it; a dry run reads without the disk's hold,
// beside a program that saves to it.
FolderNow read_folder(std::optional<NamedDisk>& hold, const CheckbookOptions& o) {
  FolderNow now;
  if (!hold)
    now.year = entries_year(nullptr, o.year);
  else if (o.dry_run)
    now = read_steadily(*hold, [&] {
      refuse_unfinished_write(*hold);
      return folder_now(*hold, o);
    });
  else
    now = folder_now(*hold, o);
  return now;
}

// The records the checkbook files will hold: the folder's, when appending,
// then each statement's taken lines, unless the folder holds them already.
struct RecordsAfter {
  std::vector<datadisk::Bytes> records;
  std::size_t held_before = 0;  // in the folder before the run
  std::size_t kept = 0;         // of those, kept ahead of the new ones
};

RecordsAfter assemble_records(ToolContext& ctx, const CheckbookOptions& o,
                              const CheckbookSelection& selection, const std::vector<Statement>& statements,
                              std::vector<datadisk::Bytes> held) {
  RecordsAfter out;
  out.records = std::move(held);
  out.held_before = out.records.size();
  if (!o.append) out.records.clear();
  out.kept = out.records.size();
  std::vector<std::vector<datadisk::Bytes>> added = records_by_statement(selection, statements.size());
  for (std::size_t f = 0; f < added.size(); ++f) {
    if (o.append && already_held(out.records, added[f])) {
      ctx.out << statements[f].file << ": every entry is in " << o.out
              << " already (the same statement appended again): nothing added from it\n";
      continue;
    }
    out.records.insert(out.records.end(), added[f].begin(), added[f].end());
  }
  return out;
}

// Names each line no rule takes; false when there is one.
bool every_line_has_a_code(ToolContext& ctx, const CheckbookSelection& selection) {
  if (selection.unmatched == 0) return true;
  for (const CheckbookLine& c : selection.lines)
    if (c.fate == LineFate::NoRule)
      ctx.err << *c.line->file << " line " << c.line->line << ": no rule matches \"" << c.line->description
              << "\"\n";
  ctx.err << "pwtool: " << plural(selection.unmatched, "line matches", "lines match")
          << " no rule and the rules give no default: nothing written (add a rule or a default)\n";
  return false;
}

void refuse_empty_outcome(const CheckbookOptions& o, const RecordsAfter& outcome,
                          const std::vector<Statement>& statements) {
  int dated = 0;
  for (const Statement& s : statements) dated += static_cast<int>(s.lines.size());
  if (outcome.records.empty() && !o.allow_empty)
    throw ToolError{
        std::string("this run would leave no entry") +
        (outcome.held_before > 0 ? " where " + o.out + " holds " + std::to_string(outcome.held_before) : "") +
        " from " + plural(dated, "dated line", "dated lines") +
        ": nothing written (check --year and the rules, or give --allow-empty)"};
}

void write_outcome(ToolContext& ctx, std::optional<NamedDisk>& hold, const CheckbookOptions& o,
                   const RecordsAfter& outcome) {
  const std::vector<datadisk::Bytes>& records = outcome.records;
  if (o.dry_run) {
    ctx.out << "dry run: nothing written\n";
  } else if (o.append && records.size() == outcome.kept) {
    ctx.out << o.out << ": nothing added, pointer and lkdata hold "
            << plural(static_cast<int>(outcome.kept), "entry", "entries") << " as before\n";
  } else {
    write_checkbook_said(*hold, records);
    ctx.out << o.out << ": pointer and lkdata hold "
            << plural(static_cast<int>(records.size()), "entry", "entries");
    if (o.append)
      ctx.out << " (" << outcome.kept << " before, " << records.size() - outcome.kept << " added)";
    ctx.out << "\n";
  }
}

int make_checkbook(ToolContext& ctx, const CheckbookOptions& o, bool& completed_journal) {
  refuse_incomplete_options(o);
  CheckbookRules rules = read_checkbook_rules(o.rules);
  std::optional<NamedDisk> hold;
  if (!o.out.empty()) hold.emplace(ctx, o.out);
  if (hold) refuse_folders_for_files(ctx, *hold);
  rules.layout.run_year = run_year(hold ? &*hold : nullptr, o.year);
  std::vector<Statement> statements;
  for (const std::string& path : o.statements)
    for (Statement& s : read_statements(path, rules.layout)) statements.push_back(std::move(s));
  for (const Statement& s : statements)
    for (const std::string& w : s.warnings) ctx.err << "pwtool: " << w << "\n";
  // A run that writes holds the folder from reading what is there to the
  // write, so nothing changes in between.
  if (hold && !o.dry_run) hold->take_lock();
  if (hold && !o.dry_run) complete_cut_short_write(ctx, *hold, o, completed_journal);
  FolderNow now = read_folder(hold, o);
  CheckbookSelection selection = select_checkbook_lines(statements, rules, now.year);
  print_unstorable_texts(ctx.err, selection);
  RecordsAfter outcome = assemble_records(ctx, o, selection, statements, std::move(now.records));

  if (o.dry_run) {
    print_checkbook_lines(ctx.out, selection);
    ctx.out << "\n";
    print_transfer_totals(ctx.out, outcome.records, year_key_of(selection.year), selection.year, now.names);
    ctx.out << "\n";
  }
  print_summary(ctx.out, selection);
  if (!every_line_has_a_code(ctx, selection)) return 1;
  require_countable(outcome.records.size());
  refuse_empty_outcome(o, outcome, statements);
  write_outcome(ctx, hold, o, outcome);
  if (now.data_disk)
    ctx.out << o.out
            << " holds a data disk: the transfer (pwsetup, choice 3) will replace the actual amounts, "
            << "comments and remarks of its year with these entries\n";
  if (hold) ctx.out << hold->undo_line();
  return 0;
}

// A disk error outside the write (which says its own) names the folder it
// came from, and what the run wrote before it: nothing, or the completion
// of a journal left behind.
template <typename Run>
int named_failures(const std::string& folder, const bool& completed_journal, Run run) {
  // A ToolError passes through unchanged. completed_journal is read only when a disk error
  // arrives, and is a reference because run sets it during the call; a copy would still say false.
  try {
    return run();
  } catch (const datadisk::DiskError& e) {
    throw ToolError{folder + ": " + what_failed(e) +
                    (completed_journal
                         ? "; this run wrote nothing but the completion of a journal a cut-short write left "
                           "behind"
                         : "; this run wrote nothing")};
  }
}

}  // namespace

void add_checkbook_command(CLI::App& app, ToolContext& ctx, int& status) {
  auto o = std::make_shared<CheckbookOptions>();
  CLI::App* sub = app.add_subcommand(
      "checkbook",
      "Turn bank statements (CSV, OFX/QFX, QIF, CAMT, a ZIP of CAMT) into the checkbook files "
      "pointer and lkdata for the transfer");
  sub->footer(
      "The rules file (TOML) names a CSV statement's columns ([columns]), its forms ([format]) and the\n"
      "[[rule]]s that give each line a code; man pwtool shows every key.");
  CLI::Option* statements = sub->add_option("statements", o->statements,
                                            "the bank statements: CSV, OFX/QFX, QIF, CAMT or a ZIP of CAMT files")
      ->type_name("STATEMENT");
  CLI::Option* rules = sub->add_option("--rules", o->rules, "the columns, formats and rules that give each line its code")
      ->type_name("RULES.toml");
  CLI::Option* out = sub->add_option("--out", o->out, "the folder (or drive letter) that gets pointer and lkdata")
      ->type_name("DIR");
  CLI::Option* dry_run =
      sub->add_flag("--dry-run", o->dry_run, "write nothing: show each line's code and the transfer's totals");
  CLI::Option* append = sub->add_flag("--append", o->append, "add the entries after those already in DIR");
  sub->add_flag("--allow-empty", o->allow_empty,
                "write checkbook files without entries if that is the outcome");
  sub->add_option(
         "--year", o->year,
         "take the lines of this year (default: the data disk's in DIR, else the year most lines have)")
      ->type_name("YYYY")
      ->check(CLI::Range(1000, 9999));
  CLI::Option* show = sub->add_option("--show", o->show, "list the entries of the checkbook files in DIR and their totals")
      ->type_name("DIR");
  ctx.option_rules.excludes(show, {statements, rules, out, append, dry_run},
                            "--show DIR takes no statements, --rules, --out, --append or --dry-run");
  ctx.option_rules.needs(append, out, "--append wants --out DIR");
  sub->callback([&ctx, &status, o] {
    if (!o->show.empty()) {
      const bool completed_journal = false;  // --show never completes one
      status = named_failures(o->show, completed_journal, [&] { return show_checkbook(ctx, *o); });
    } else {
      bool completed_journal = false;
      status = named_failures(o->out, completed_journal,
                              [&] { return make_checkbook(ctx, *o, completed_journal); });
    }
  });
}

}  // namespace pwtool
