/*
 * Decides for each bank statement line whether it becomes a checkbook entry, and converts those
 * that do. Selection makes three passes: it counts how often each statement holds a line, picks
 * one statement per distinct line, then walks the lines again to give each a fate and, if taken, a
 * code and amount. The selection points into the statements it was given, so they must outlive it.
 */
#include "pwtool/statements/checkbook_lines.hpp"

#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

#include "cp437/utf8.hpp"

namespace pwtool {

namespace {

// A line as overlapping downloads repeat it. It points into the line, so a
// million lines cost no copies.
struct LineKey {
  const StatementLine* line;
  bool operator==(const LineKey& o) const {
    return line->date == o.line->date && line->amount == o.line->amount &&
           line->description == o.line->description;
  }
};
struct LineKeyHash {
  std::size_t operator()(const LineKey& k) const {
    const StatementDate& d = k.line->date;
    std::size_t h = std::hash<std::string>()(k.line->description);
    h ^= std::hash<double>()(k.line->amount) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    // Months stay below 13 and days below 32, so different dates give different numbers:
    // 2026-03-02 becomes (2026 * 13 + 3) * 32 + 2 = 842914.
    h ^= std::hash<int>()((d.year * 13 + d.month) * 32 + d.day) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

int most_common_year(const std::vector<Statement>& statements) {
  std::map<int, int> counts;
  for (const Statement& s : statements)
    for (const StatementLine& l : s.lines) ++counts[l.date.year];
  int year = 0, most = 0;
  // The map runs from the earliest year up, and >= lets a later year replace an equal count: 3
  // lines each in 2025 and 2026 give 2026. Without any lines the year is 0.
  for (auto [y, n] : counts)
    if (n >= most) year = y, most = n;
  return year;
}

}  // namespace

CheckbookSelection select_checkbook_lines(const std::vector<Statement>& statements,
                                          const CheckbookRules& rules, std::optional<int> year) {
  CheckbookSelection sel;
  sel.year = year.value_or(most_common_year(statements));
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
    for (const StatementLine& l : statements[f].lines) {
      if (l.date.year != sel.year) continue;
      Seen& s = seen[LineKey{&l}];
      // Statements are visited in order, so only the last element of by can belong to statement f.
      if (s.by.empty() || s.by.back().statement != f)
        s.by.push_back({f, 1, &l});
      else
        ++s.by.back().count;
    }
  }
  // The statement that holds a line most often; the first of a tie.
  for (auto& [key, s] : seen) {
    int most = 0;
    // If statement 0 has a line once and statement 1 has it twice, statement 1 becomes the holder:
    // both its copies stay eligible and the one in statement 0 becomes an overlap.
    for (const Held& h : s.by)
      if (h.count > most) s.holder = h.statement, s.kept = h.first, most = h.count;
  }
  for (std::size_t f = 0; f < statements.size(); ++f)
    for (const StatementLine& l : statements[f].lines) {
      CheckbookLine c;
      c.line = &l;
      c.statement = f;
      // The first test that applies decides. The year must come first, because lines of other
      // years were never entered in seen and at() would throw for them.
      if (l.date.year != sel.year) {
        c.fate = LineFate::OtherYear;
        ++sel.other_year;
      } else if (const Seen& s = seen.at(LineKey{&l}); s.holder != f) {
        c.fate = LineFate::Overlap;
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
  return sel;
}

double checkbook_amount(const std::string& code, double bank_amount) {
  // An expense of -5 at the bank becomes 5, and a refund of 3 becomes -3. Subtracting from 0.0
  // keeps a zero amount from turning into minus zero.
  return code_category(code) == 1 ? bank_amount : 0.0 - bank_amount;
}

datadisk::LedgerEntry ledger_entry(const CheckbookLine& line) {
  char date[16];
  const StatementDate& d = line.line->date;
  // Month, day and two-digit year, so 2026-03-02 is stored as 030226.
  std::snprintf(date, sizeof date, "%02d%02d%02d", d.month, d.day, d.year % 100);
  datadisk::LedgerEntry e{date, line.code, line.amount};
  // Converted before it is fitted to 30, so the limit counts CP437 characters of one byte and not
  // UTF-8 bytes.
  e.text = datadisk::text_field(cp437::from_utf8(line.line->description), 30);
  return e;
}

}  // namespace pwtool
