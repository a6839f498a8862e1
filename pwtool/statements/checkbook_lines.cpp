/*
 * Decides for each statement line whether it becomes a checkbook entry, and turns the taken ones
 * into ledger entries. The selection settles the year and the currency, then goes over the
 * statements twice: first to count how often each statement holds a line, so that overlapping
 * downloads are not booked twice, then to give every line its fate, code and amount. Amounts too
 * large for the disk are refused at the end, before the selection is returned. The results point
 * into the caller's statements, which must therefore outlive them.
 */
#include "pwtool/statements/checkbook_lines.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

#include "cp437/utf8.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// A line as overlapping downloads repeat it, within its account: by the
// bank's id of its entry where the file gives one, else by date, amount and
// description. It points into the line, so a million lines cost no copies.
struct LineKey {
  const StatementLine* line;
  bool operator==(const LineKey& o) const {
    const StatementLine &a = *line, &b = *o.line;
    if (a.account != b.account || a.id != b.id) return false;
    // Lines that share an id are equal even if their texts or amounts differ; lines without one
    // need all three fields to agree.
    return !a.id.empty() || (a.date == b.date && a.amount == b.amount && a.description == b.description);
  }
};
struct LineKeyHash {
  static void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
  std::size_t operator()(const LineKey& k) const {
    const StatementLine& l = *k.line;
    std::size_t h = std::hash<std::string>()(l.account);
    mix(h, std::hash<std::string>()(l.id));
    // Has to stop where operator== stops: two lines of one id may differ in date or text, and
    // equal keys must give equal hashes.
    if (!l.id.empty()) return h;
    const StatementDate& d = l.date;
    mix(h, std::hash<std::string>()(l.description));
    mix(h, std::hash<double>()(l.amount));
    // Gives each date its own number as long as months stay below 13 and days below 32: 2026-03-02
    // becomes (2026 * 13 + 3) * 32 + 2 = 842914.
    mix(h, std::hash<int>()((d.year * 13 + d.month) * 32 + d.day));
    return h;
  }
};

// The most whole units a data disk's number holds exactly.
constexpr double largest_whole_amount = 16777216;

std::string two_decimals(double v) {
  char out[48];
  std::snprintf(out, sizeof out, "%.2f", v);
  return out;
}

// The currency the run keeps: the only one its lines name, else the one
// the rules name; statements of two without it are refused.
std::string kept_currency(const std::vector<Statement>& statements, const CheckbookRules& rules) {
  // A currency named in the rules settles it before any line is looked at, so mixed statements are
  // then accepted.
  if (rules.layout.currency) return *rules.layout.currency;
  const StatementLine* first = nullptr;
  for (const Statement& s : statements)
    for (const StatementLine& l : s.lines) {
      // A line that names no currency agrees with any; it neither sets the first one nor conflicts
      // with it.
      if (l.currency.empty()) continue;
      if (!first) {
        first = &l;
      } else if (l.currency != first->currency) {
        throw ToolError{"statements of two currencies, " + first->currency + " (" + *first->file + " line " +
                        std::to_string(first->line) + ") and " + l.currency + " (" + *l.file + " line " +
                        std::to_string(l.line) + "): give [format] currency = \"" + first->currency +
                        "\" (or \"" + l.currency + "\") in the rules file to keep one: nothing written"};
      }
    }
  return first ? first->currency : "";
}

// Every amount and every month's category total within what the data disk
// holds as whole units.
void refuse_too_large(const CheckbookSelection& sel) {
  // The year is no part of the key, because a line of another year does not reach the fate Taken.
  std::map<std::pair<int, int>, double> totals;  // by month and category
  for (const CheckbookLine& c : sel.lines) {
    const StatementLine& l = *c.line;
    // Applies to lines that are left out as well, since it does not look at their fate.
    if (std::fabs(l.amount) > largest_whole_amount)
      throw ToolError{*l.file + " line " + std::to_string(l.line) + ": the amount " + two_decimals(l.amount) +
                      " is more than the data disk holds (16777216 whole units)"};
    if (c.fate == LineFate::Taken) totals[{l.date.month, code_category(c.code)}] += c.amount;
  }
  // Tested after all lines are added up, because amounts of opposite sign cancel: 16000000 +
  // 1000000 - 500000 passes, although the sum was too large on the way.
  for (const auto& [at, total] : totals)
    if (std::fabs(total) > largest_whole_amount) {
      char month[8];
      std::snprintf(month, sizeof month, "%02d", at.first);
      throw ToolError{"the entries of category " + std::to_string(at.second) + " in month " + month + " of " +
                      std::to_string(sel.year) + " add up to " + two_decimals(total) +
                      ", more than the data disk holds (16777216 whole units): nothing written"};
    }
}

int most_common_year(const std::vector<Statement>& statements) {
  std::map<int, int> counts;
  for (const Statement& s : statements)
    for (const StatementLine& l : s.lines) ++counts[l.date.year];
  int year = 0, most = 0;
  // The map runs from the earliest year to the latest, so >= lets the later one win a tie: 4 lines
  // each in 2025 and 2026 give 2026. Without any lines the year stays 0.
  for (auto [y, n] : counts)
    if (n >= most) year = y, most = n;
  return year;
}

}  // namespace

CheckbookSelection select_checkbook_lines(const std::vector<Statement>& statements,
                                          const CheckbookRules& rules, std::optional<int> year) {
  CheckbookSelection sel;
  sel.year = year.value_or(most_common_year(statements));
  sel.currency = kept_currency(statements, rules);
  // Per line: how often each statement holds it, and its first place there.
  struct Held {
    std::size_t statement;
    int count;
    const StatementLine* first;
  };
  struct Seen {
    std::vector<Held> by;  // in statement order
    std::size_t holder = 0;
    const StatementLine* kept = nullptr;
  };
  std::unordered_map<LineKey, Seen, LineKeyHash> seen;
  for (std::size_t f = 0; f < statements.size(); ++f) {
    sel.undated += statements[f].undated;
    sel.skipped += statements[f].skipped;
    sel.not_booked += statements[f].not_booked;
    sel.other_sections += statements[f].other_sections;
    sel.figure_warnings += static_cast<int>(statements[f].warnings.size());
    for (const StatementLine& l : statements[f].lines) {
      if (l.date.year != sel.year) continue;
      Seen& s = seen[LineKey{&l}];
      // Statements are visited in order, so an element for this one can only be the last;
      // comparing with back() is enough.
      if (s.by.empty() || s.by.back().statement != f)
        s.by.push_back({f, 1, &l});
      else
        ++s.by.back().count;
    }
  }
  // The statement that holds a line most often; the first of a tie.
  for (auto& [key, s] : seen) {
    int most = 0;
    // With one copy in statement 0 and two in statement 1, the holder is 1: both of its copies are
    // taken and the one in statement 0 becomes an overlap.
    for (const Held& h : s.by)
      if (h.count > most) s.holder = h.statement, s.kept = h.first, most = h.count;
  }
  for (std::size_t f = 0; f < statements.size(); ++f)
    for (const StatementLine& l : statements[f].lines) {
      CheckbookLine c;
      c.line = &l;
      c.statement = f;
      // The order of these tests matters. The first pass recorded lines of the chosen year alone,
      // so seen.at would throw for another year's line if the year were not tested before it.
      // Rules are asked last, for lines that are still candidates.
      if (!l.currency.empty() && l.currency != sel.currency) {
        c.fate = LineFate::OtherCurrency;
        ++sel.other_currency;
      } else if (l.date.year != sel.year) {
        c.fate = LineFate::OtherYear;
        ++sel.other_year;
      } else if (const Seen& s = seen.at(LineKey{&l}); s.holder != f) {
        c.fate = LineFate::Overlap;
        // Points to the first copy in the holding statement, also when this is the second copy
        // here.
        c.kept = s.kept;
        ++sel.overlaps;
      } else if (std::optional<std::string> code = code_for(rules, l.description, l.amount);
                 code && *code == skip_code) {
        c.fate = LineFate::RuleSkip;
        ++sel.rule_skips;
      } else if (code) {
        c.code = *code;
        c.amount = checkbook_amount(*code, l.amount);
        ++sel.taken;
      } else {
        c.fate = LineFate::NoRule;
        ++sel.unmatched;
      }
      sel.lines.push_back(c);
    }
  refuse_too_large(sel);
  return sel;
}

double checkbook_amount(const std::string& code, double bank_amount) {
  // Subtracting from 0.0 keeps an amount of zero positive, where a plain minus would make it -0.0.
  // In category 5 a payment of -5 becomes 5 and a refund of 5 becomes -5.
  return code_category(code) == 1 ? bank_amount : 0.0 - bank_amount;
}

datadisk::LedgerEntry ledger_entry(const CheckbookLine& line) {
  char date[16];
  const StatementDate& d = line.line->date;
  // Month, day and the last two digits of the year: 2026-03-02 is stored as "030226".
  std::snprintf(date, sizeof date, "%02d%02d%02d", d.month, d.day, d.year % 100);
  datadisk::LedgerEntry e{date, line.code, line.amount};
  // Converted before it is cut, so that the 30 places count characters of one byte each and no
  // UTF-8 sequence is split.
  e.text = datadisk::text_field(cp437::from_utf8(line.line->description), 30);
  return e;
}

}  // namespace pwtool
