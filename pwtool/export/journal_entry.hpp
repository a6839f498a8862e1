#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pwtool/export/account_names.hpp"
#include "pwtool/export/journal_year.hpp"

namespace pwtool {

// A posting as the programs count it (income negative, spending positive)
// and the notes that follow it.
struct Posting {
  std::string account;
  long long amount = 0;
  std::vector<std::string> notes;
};

// One month's entry: each category's postings, its notes after its last
// one, and the postings of what the totals leave unassigned. The notes of a
// category with nothing posted are the entry's own, named for it.
struct MonthEntry {
  std::vector<std::string> entry_notes;
  std::vector<Posting> postings;
  long long balance = 0;  // what the balancing posting takes: minus their sum
};

// A note that stands apart from its category's postings, named for it:
// "Groceries — Bulk buy".
std::string category_note(const AccountNames& accounts, int category, const std::string& note);

// `zero_posted(k)`: sub-account k is posted with 0 as well.
MonthEntry month_entry(const JournalMonth& month, const AccountNames& accounts,
                       const std::function<bool(int)>& zero_posted = {});

// The entry's lines below its heading: its own notes, the postings and the
// balancing posting, each note through `note`.
std::string entry_lines(const MonthEntry& entry, const AccountNames& accounts, const std::string& indent,
                        const std::string& commodity, std::string (*note)(const std::string&));

}  // namespace pwtool
