/*
 * Builds one month's journal entry from its amounts and notes, then writes it out as text.
 * month_entry gathers the postings category by category and keeps a running balance; entry_lines
 * prints them and adds a last posting that brings the sum to zero. The journal formats differ only
 * in what is passed in: account names, indent, commodity and the function that renders a note.
 */
#include "pwtool/export/journal_entry.hpp"

#include "budget/index.hpp"
#include "pwtool/export/journal_lines.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::subaccounts_per_category;

// Income counts negative, spending positive.
long long signed_amount(bool income, long long amount) { return income ? -amount : amount; }

}  // namespace

std::string category_note(const AccountNames& accounts, int category, const std::string& note) {
  return accounts.categories[static_cast<std::size_t>(category)] + " \u2014 " + note;
}

// Postings follow category order, then sub-account order, with the unassigned totals last.
MonthEntry month_entry(const JournalMonth& month, const AccountNames& accounts,
                       const std::function<bool(int)>& zero_posted) {
  MonthEntry entry;
  // Each posting is taken off the balance: income of 500 and spending of 800 post -500 and 800 and
  // leave -300 to balance.
  auto post = [&entry](std::string account, long long amount) {
    entry.postings.push_back({std::move(account), amount, {}});
    entry.balance -= amount;
  };
  for (int c = 1; c <= category_count; ++c) {
    const std::size_t before = entry.postings.size();
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      // A zero is left out unless zero_posted asks for it; the function may be empty and is tested
      // before the call, which would otherwise throw.
      long long amount = month.amount(c, s);
      if (amount != 0 || (zero_posted && zero_posted(subaccounts_per_category * (c - 1) + s)))
        post(accounts.account(c, s), signed_amount(c == 1, amount));
    }
    if (month.unassigned[at(c)] != 0)
      post(accounts.unassigned_account(c), signed_amount(c == 1, month.unassigned[at(c)]));
    const std::vector<std::string>& notes = month.notes[at(c)];
    // If the category added a posting, back() is its own last one; otherwise it would belong to an
    // earlier category.
    if (entry.postings.size() > before)
      entry.postings.back().notes = notes;
    else
      for (const std::string& n : notes) entry.entry_notes.push_back(category_note(accounts, c, n));
  }
  if (month.unassigned_expense != 0) post(accounts.unassigned_total(false), month.unassigned_expense);
  if (month.unassigned_income != 0) post(accounts.unassigned_total(true), -month.unassigned_income);
  return entry;
}

std::string entry_lines(const MonthEntry& entry, const AccountNames& accounts, const std::string& indent,
                        const std::string& commodity, std::string (*note)(const std::string&)) {
  std::string out;
  for (const std::string& n : entry.entry_notes) out += indent + "; " + note(n) + "\n";
  for (const Posting& p : entry.postings) {
    out += posting_line(indent, p.account, amount_text(p.amount, commodity));
    for (const std::string& n : p.notes) out += indent + "; " + note(n) + "\n";
  }
  // The balancing posting is written even when its amount is 0.
  return out + posting_line(indent, accounts.style->balance, amount_text(entry.balance, commodity));
}

}  // namespace pwtool
