#include "pwtool/export/ledger_journal.hpp"

#include <array>
#include <set>

#include "budget/index.hpp"
#include "cp437/utf8_codec.hpp"
#include "pwtool/export/account_names.hpp"
#include "pwtool/export/journal_entry.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::month_count;
using budget::subaccounts_per_category;

const std::string indent = "    ";

}  // namespace

bool ledger_commodity_ok(const std::string& symbol) {
  if (symbol.empty() || !cp437::well_formed_utf8(symbol)) return false;
  for (char c : symbol) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F ||
        (b < 0x80 && std::string(" 0123456789.,;:?!-+*/^&|=<>{}[]()@\"'#%~`\\").find(c) != std::string::npos))
      return false;
  }
  return true;
}

std::string inert_comment(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '[' || c == ']') {
      out += c == '[' ? '(' : ')';
    } else if (c == ':' && !out.empty() && out.back() != ' ') {
      // What a colon after a word would be to the programs: a tag or
      // metadata ("key: value", ":tag:", "10:30"), a date ("date:"), a value
      // expression ("::"). The ratio sign reads the same.
      out += "\u2236";
    } else {
      out += c;
    }
  }
  return out;
}

std::string ledger_journal_text(const JournalYear& year, const std::string& commodity) {
  const AccountNames accounts = account_names(ledger_style, year.category_names, year.subaccount_names);
  // A month with actual amounts where there is no budget gives them a goal
  // of 0: the budget views then show them, as the program's reports do.
  std::array<MonthEntry, month_count> goals, actuals;
  for (int m = 1; m <= month_count; ++m) {
    const JournalMonth& goal = year.budget[at(m)];
    const JournalMonth& actual = year.actual[at(m)];
    goals[static_cast<std::size_t>(m - 1)] =
        month_entry(goal, accounts, [&](int k) { return actual.amounts[at(k)] != 0; });
    actuals[static_cast<std::size_t>(m - 1)] = month_entry(actual, accounts);
  }
  std::set<std::string> used;
  for (const auto* entries : {&goals, &actuals})
    for (const MonthEntry& e : *entries)
      for (const Posting& p : e.postings) used.insert(p.account);
  std::vector<std::string> declared;
  for (int c = 1; c <= category_count; ++c) {
    for (int s = 1; s <= subaccounts_per_category; ++s) declared.push_back(accounts.account(c, s));
    declared.push_back(accounts.unassigned_account(c));
  }
  declared.push_back(accounts.unassigned_total(true));
  declared.push_back(accounts.unassigned_total(false));

  std::string out = "; The budget and actual amounts of " + std::to_string(year.year) +
                    " from a Pennywort data disk.\n; Try: hledger -f FILE balance --budget -M\n\n";
  for (const std::string& account : declared)
    if (used.count(account)) out += "account " + account + "\n";
  out += "account " + accounts.style->balance + "\n";
  // "1." is the commodity of amounts without one.
  out += "commodity " + (commodity.empty() ? std::string("1.") : commodity) + "\n";
  for (int m = 1; m <= month_count; ++m) {
    const MonthEntry& goal = goals[static_cast<std::size_t>(m - 1)];
    if (!goal.postings.empty() || !goal.entry_notes.empty()) {
      int next_year = m == month_count ? year.year + 1 : year.year;
      // Appended piece by piece: GCC 12 misreads a join that starts from a literal at -O3.
      out += "\n~ monthly from ";
      out += date_text(year.year, m, 1);
      out += " to ";
      out += date_text(next_year, m % month_count + 1, 1);
      out += std::string("  ") + month_names[at(m)] + " budget\n";
      out += entry_lines(goal, accounts, indent, commodity, inert_comment);
    }
    const MonthEntry& actual = actuals[static_cast<std::size_t>(m - 1)];
    if (!actual.postings.empty() || !actual.entry_notes.empty()) {
      out += '\n';
      out += date_text(year.year, m, last_day(year.year, m));
      out += std::string(" ") + month_names[at(m)] + " actual\n";
      out += entry_lines(actual, accounts, indent, commodity, inert_comment);
    }
  }
  return out;
}

}  // namespace pwtool
