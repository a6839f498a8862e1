/*
 * Builds the Beancount text of one year by appending to a single string in a fixed order: options,
 * account openings, budget entries, monthly transactions. The budget is read month by month for
 * one account at a time, the actual amounts account by account for one month at a time. Both parts
 * name accounts that the opening loop has to cover, which is what the test in used decides. The
 * currency is written as given, so it has to meet beancount_currency_ok beforehand.
 */
#include "pwtool/export/beancount_file.hpp"

#include "budget/index.hpp"
#include "pwtool/export/account_names.hpp"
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

bool used(const JournalYear& year, int k) {
  for (int m = 1; m <= month_count; ++m)
    if (year.budget[at(m)].amounts[at(k)] != 0 || year.actual[at(m)].amounts[at(k)] != 0) return true;
  return false;
}

// Income counts negative, spending positive, as in the transactions.
long long signed_amount(int category, long long amount) { return category == 1 ? -amount : amount; }

}  // namespace

bool beancount_currency_ok(const std::string& symbol) {
  // The length test comes first because front and back need a non-empty string. "E" stops here,
  // "EUR" goes on.
  if (symbol.size() < 2 || symbol.size() > 24) return false;
  if (symbol.front() < 'A' || symbol.front() > 'Z' || !capital_or_digit(symbol.back())) return false;
  for (char c : symbol)
    if (!capital_or_digit(c) && std::string("'._-").find(c) == std::string::npos) return false;
  return true;
}

std::string beancount_text(const JournalYear& year, const std::string& currency) {
  const AccountNames accounts = account_names(beancount_style, year.category_names, year.subaccount_names);
  const std::string y = std::to_string(year.year);
  std::string out = "; The budget and actual amounts of " + y + " from a Pennywort data disk.\n";
  out += "option \"title\" \"Household budget " + y + "\"\n";
  out += "option \"operating_currency\" \"" + currency + "\"\n\n";
  const std::string first_day = date_text(year.year, 1, 1);
  for (int c = 1; c <= category_count; ++c)
    for (int s = 1; s <= subaccounts_per_category; ++s)
      if (used(year, subaccounts_per_category * (c - 1) + s))
        out += first_day + " open " + accounts.account(c, s) + "\n";
  out += first_day + " open " + accounts.style->balance + "\n";

  // A budget entry holds until the next one for its account.
  std::string budgets;
  for (int c = 1; c <= category_count; ++c)
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      // Starting from 0 leaves out an account's leading zero months, while a later return to 0
      // still gets an entry. Goals of 0, 0, 150, 150, 0 give an entry of 150 in March and one of 0
      // in May.
      long long before = 0;
      for (int m = 1; m <= month_count; ++m) {
        long long goal = year.budget[at(m)].amount(c, s);
        if (goal == before) continue;
        budgets += date_text(year.year, m, 1) + " custom \"budget\" " + accounts.account(c, s) +
                   " \"monthly\" " + amount_text(signed_amount(c, goal), currency) + "\n";
        before = goal;
      }
    }
  if (!budgets.empty()) out += "\n" + budgets;

  for (int m = 1; m <= month_count; ++m) {
    const JournalMonth& month = year.actual[at(m)];
    if (!month.any()) continue;
    out +=
        "\n" + date_text(year.year, m, last_day(year.year, m)) + " * \"" + month_names[at(m)] + " actual\"\n";
    // The sum of the signed postings; its negative goes to the balance account so that the
    // transaction adds up to zero. Income 1200 and spending 175 give -1200 + 175 = -1025, so the
    // last posting is 1025.
    long long balance = 0;
    for (int c = 1; c <= category_count; ++c) {
      bool posted = false;
      for (int s = 1; s <= subaccounts_per_category; ++s) {
        if (month.amount(c, s) == 0) continue;
        long long amount = signed_amount(c, month.amount(c, s));
        out += posting_line(indent, accounts.account(c, s), amount_text(amount, currency));
        balance += amount;
        posted = true;
      }
      // A category without a posting this month has its notes left out.
      if (posted)
        for (const std::string& note : month.notes[at(c)]) out += indent + "; " + note + "\n";
    }
    out += posting_line(indent, accounts.style->balance, amount_text(-balance, currency));
  }
  return out;
}

}  // namespace pwtool
