/*
 * Writes a year's figures as one Beancount text. The month entries for budget and actual are built
 * first, since the accounts they post must be known before the opening lines are written; then
 * come the budget directives, month by month, and last the actual transactions. The list of used
 * accounts sets the order of both the openings and the directives within a month.
 */
#include "pwtool/export/beancount_file.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "budget/index.hpp"
#include "pwtool/export/account_names.hpp"
#include "pwtool/export/journal_entry.hpp"
#include "pwtool/export/journal_lines.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::month_count;
using budget::subaccounts_per_category;

const std::string indent = "  ";

bool capital_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Handed to entry_lines as the treatment of a note: no change.
std::string as_it_is(const std::string& note) { return note; }

}  // namespace

bool beancount_currency_ok(const std::string& symbol) {
  // The length test comes first because front and back need a character to look at.
  if (symbol.size() < 2 || symbol.size() > 24) return false;
  if (symbol.front() < 'A' || symbol.front() > 'Z' || !capital_or_digit(symbol.back())) return false;
  for (char c : symbol)
    if (!capital_or_digit(c) && std::string("'._-").find(c) == std::string::npos) return false;
  return true;
}

std::string beancount_text(const JournalYear& year, const std::string& currency) {
  const AccountNames accounts = account_names(beancount_style, year.category_names, year.subaccount_names);
  std::array<MonthEntry, month_count> goals, actuals;
  for (int m = 1; m <= month_count; ++m) {
    goals[static_cast<std::size_t>(m - 1)] = month_entry(year.budget[at(m)], accounts);
    actuals[static_cast<std::size_t>(m - 1)] = month_entry(year.actual[at(m)], accounts);
  }
  // Every account used, in the order the months first post it.
  std::vector<std::string> used;
  // Budget months come before actual ones; the linear search keeps the order of first posting,
  // which a set would lose.
  for (const auto* entries : {&goals, &actuals})
    for (const MonthEntry& e : *entries)
      for (const Posting& p : e.postings)
        if (std::find(used.begin(), used.end(), p.account) == used.end()) used.push_back(p.account);

  const std::string y = std::to_string(year.year);
  std::string out = "; The budget and actual amounts of " + y + " from a Pennywort data disk.\n";
  out += "option \"title\" \"Household budget " + y + "\"\n";
  // Put between quotes unescaped, which suits a symbol that beancount_currency_ok accepts, as it
  // allows no double quote or backslash.
  out += "option \"operating_currency\" \"" + currency + "\"\n\n";
  const std::string first_day = date_text(year.year, 1, 1);
  for (const std::string& account : used) out += first_day + " open " + account + "\n";
  out += first_day + " open " + accounts.style->balance + "\n";

  // A budget entry holds until the next one for its account; a month's
  // budget notes follow its entries.
  std::map<std::string, long long> before;
  for (int m = 1; m <= month_count; ++m) {
    const MonthEntry& goal = goals[static_cast<std::size_t>(m - 1)];
    std::map<std::string, long long> now;
    // Several postings to one account in a month add up to one amount.
    for (const Posting& p : goal.postings) now[p.account] += p.amount;
    std::string lines;
    for (const std::string& account : used) {
      // An account without a posting counts as 0. With 50 in January and February and none in
      // March, January writes 50, February nothing and March 0; without that 0 the 50 would run
      // on.
      long long amount = now.count(account) ? now[account] : 0;
      if (amount == (before.count(account) ? before[account] : 0)) continue;
      lines += date_text(year.year, m, 1) + " custom \"budget\" " + account + " \"monthly\" " +
               amount_text(amount, currency) + "\n";
    }
    before = now;
    std::string notes;
    for (int c = 1; c <= category_count; ++c)
      for (const std::string& n : year.budget[at(m)].notes[at(c)])
        notes += "; " + category_note(accounts, c, n) + "\n";
    if (!notes.empty()) lines += "; " + std::string(month_names[at(m)]) + " budget\n" + notes;
    if (!lines.empty()) out += "\n" + lines;
  }

  for (int m = 1; m <= month_count; ++m) {
    const MonthEntry& actual = actuals[static_cast<std::size_t>(m - 1)];
    // A month with notes but no postings still gets its transaction.
    if (actual.postings.empty() && actual.entry_notes.empty()) continue;
    // Appended piece by piece: GCC 12 misreads a join that starts from a literal at -O3.
    out += '\n';
    out += date_text(year.year, m, last_day(year.year, m));
    out += std::string(" * \"") + month_names[at(m)] + " actual\"\n";
    out += entry_lines(actual, accounts, indent, currency, as_it_is);
  }
  return out;
}

}  // namespace pwtool
