#include "pwtool/export/ledger_journal.hpp"

#include <set>

#include "budget/index.hpp"
#include "cp437/utf8_codec.hpp"
#include "pwtool/export/account_names.hpp"
#include "pwtool/export/journal_lines.hpp"
#include "pwtool/export/month_names.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::month_count;
using budget::subaccount_count;
using budget::subaccounts_per_category;

const std::string indent = "    ";

bool ascii_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the text before `colon` ends in the tag name `name` as a word.
bool tag_before(const std::string& text, std::size_t colon, const std::string& name) {
  if (colon < name.size() || text.compare(colon - name.size(), name.size(), name) != 0) return false;
  std::size_t start = colon - name.size();
  return start == 0 || !ascii_word_character(text[start - 1]);
}

// The postings of one month, each category's notes after its last posting,
// and the balancing posting; `zero_lines` are posted with 0 as well.
std::string postings(const JournalMonth& month, const AccountNames& accounts, const std::string& commodity,
                     const std::set<int>& zero_lines) {
  std::string out;
  long long balance = 0;
  for (int c = 1; c <= category_count; ++c) {
    bool posted = false;
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      long long amount = month.amount(c, s);
      if (amount == 0 && zero_lines.count(subaccounts_per_category * (c - 1) + s) == 0) continue;
      // These programs count income as negative, spending as positive.
      long long signed_amount = c == 1 ? -amount : amount;
      out += posting_line(indent, accounts.account(c, s), amount_text(signed_amount, commodity));
      balance += signed_amount;
      posted = true;
    }
    if (posted)
      for (const std::string& note : month.notes[at(c)]) out += indent + "; " + inert_comment(note) + "\n";
  }
  out += posting_line(indent, accounts.style->balance, amount_text(-balance, commodity));
  return out;
}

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
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '[' || c == ']') {
      out += c == '[' ? '(' : ')';
      continue;
    }
    if (c == ':' && ((!out.empty() && out.back() == ':') || tag_before(out, out.size(), "date") ||
                     tag_before(out, out.size(), "date2")))
      out += ' ';
    out += c;
  }
  return out;
}

std::string ledger_journal_text(const JournalYear& year, const std::string& commodity) {
  const AccountNames accounts = account_names(ledger_style, year.category_names, year.subaccount_names);
  // A sub-account spent on but never budgeted keeps a row of its own in the
  // budget report through a goal of 0.
  std::set<int> budgeted, spent;
  for (int m = 1; m <= month_count; ++m)
    for (int k = 1; k <= subaccount_count; ++k) {
      if (year.budget[at(m)].amounts[at(k)] != 0) budgeted.insert(k);
      if (year.actual[at(m)].amounts[at(k)] != 0) spent.insert(k);
    }
  std::set<int> zero_goals;
  for (int k : spent)
    if (budgeted.count(k) == 0) zero_goals.insert(k);
  int first_goal_month = 0;
  for (int m = month_count; m >= 1; --m)
    if (year.budget[at(m)].any()) first_goal_month = m;
  if (first_goal_month == 0 && !zero_goals.empty())
    for (int m = month_count; m >= 1; --m)
      if (year.actual[at(m)].any()) first_goal_month = m;

  std::string out = "; The budget and actual amounts of " + std::to_string(year.year) +
                    " from a Pennywort data disk.\n; Try: hledger -f FILE balance --budget -M\n\n";
  for (int c = 1; c <= category_count; ++c)
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      int k = subaccounts_per_category * (c - 1) + s;
      if (budgeted.count(k) || spent.count(k)) out += "account " + accounts.account(c, s) + "\n";
    }
  out += "account " + accounts.style->balance + "\n";
  if (!commodity.empty()) out += "commodity " + commodity + "\n";
  const std::set<int> none;
  for (int m = 1; m <= month_count; ++m) {
    const JournalMonth& goal = year.budget[at(m)];
    if (goal.any() || m == first_goal_month) {
      int next_year = m == month_count ? year.year + 1 : year.year;
      // Appended piece by piece: GCC 12 misreads a join that starts from a literal at -O3.
      out += "\n~ monthly from ";
      out += date_text(year.year, m, 1);
      out += " to ";
      out += date_text(next_year, m % month_count + 1, 1);
      out += std::string("  ") + month_names[at(m)] + " budget\n";
      out += postings(goal, accounts, commodity, m == first_goal_month ? zero_goals : none);
    }
    const JournalMonth& actual = year.actual[at(m)];
    if (actual.any()) {
      out += '\n';
      out += date_text(year.year, m, last_day(year.year, m));
      out += std::string(" ") + month_names[at(m)] + " actual\n";
      out += postings(actual, accounts, commodity, none);
    }
  }
  return out;
}

}  // namespace pwtool
