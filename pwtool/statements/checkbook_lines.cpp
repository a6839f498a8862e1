#include "pwtool/statements/checkbook_lines.hpp"

#include <cstdio>
#include <map>
#include <tuple>

#include "cp437/utf8.hpp"

namespace pwtool {

namespace {

using LineKey = std::tuple<StatementDate, double, std::string>;
LineKey key_of(const StatementLine& l) { return {l.date, l.amount, l.description}; }

int most_common_year(const std::vector<Statement>& statements) {
  std::map<int, int> counts;
  for (const Statement& s : statements)
    for (const StatementLine& l : s.lines) ++counts[l.date.year];
  int year = 0, most = 0;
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
  struct Seen {
    std::map<std::size_t, int> count;
    std::map<std::size_t, const StatementLine*> first;
  };
  std::map<LineKey, Seen> seen;
  for (std::size_t f = 0; f < statements.size(); ++f) {
    sel.undated += statements[f].undated;
    for (const StatementLine& l : statements[f].lines) {
      if (l.date.year != sel.year) continue;
      Seen& s = seen[key_of(l)];
      if (s.count[f]++ == 0) s.first[f] = &l;
    }
  }
  // The statement that holds a line most often; the first of a tie.
  auto holder = [&](const Seen& s) {
    std::size_t best = 0;
    int most = 0;
    for (auto [f, n] : s.count)
      if (n > most) best = f, most = n;
    return best;
  };
  for (std::size_t f = 0; f < statements.size(); ++f)
    for (const StatementLine& l : statements[f].lines) {
      CheckbookLine c;
      c.line = &l;
      if (l.date.year != sel.year) {
        c.fate = LineFate::OtherYear;
        ++sel.other_year;
      } else if (const Seen& s = seen[key_of(l)]; holder(s) != f) {
        c.fate = LineFate::Overlap;
        c.kept = s.first.at(holder(s));
        ++sel.overlaps;
      } else if (std::optional<std::string> code = code_for(rules, l.description, l.amount)) {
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
  return code_category(code) == 1 ? bank_amount : 0.0 - bank_amount;
}

datadisk::LedgerEntry ledger_entry(const CheckbookLine& line) {
  char date[16];
  const StatementDate& d = line.line->date;
  std::snprintf(date, sizeof date, "%02d%02d%02d", d.month, d.day, d.year % 100);
  datadisk::LedgerEntry e{date, line.code, line.amount};
  e.text = datadisk::text_field(cp437::from_utf8(line.line->description), 30);
  return e;
}

}  // namespace pwtool
