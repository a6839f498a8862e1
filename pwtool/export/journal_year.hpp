#pragma once
#include <array>
#include <string>
#include <vector>

#include "budget/index.hpp"
#include "datadisk/data_disk.hpp"

namespace pwtool {

// One month of one kind as a journal posts it: the sub-accounts' whole
// amounts and, for each category, its comment and remark lines that are
// not blank, in UTF-8. A stored total that is not the sum of its parts
// (each rounded as every export shows it) leaves the difference unassigned:
// a category's beyond its sub-accounts, total expense's beyond categories 2
// to 16, and net income's beyond income less total expense.
struct JournalMonth {
  budget::Numbered<long long, budget::subaccount_count> amounts{};
  budget::Numbered<long long, budget::category_count> unassigned{};
  long long unassigned_expense = 0, unassigned_income = 0;
  budget::Numbered<std::vector<std::string>, budget::category_count> notes;

  bool any() const;
  long long amount(int category, int line) const {
    return amounts[budget::at(budget::subaccounts_per_category * (category - 1) + line)];
  }
};

// The year a journal is made of: its number, the disk's names in UTF-8 and
// every month of both kinds; indices from 1.
struct JournalYear {
  int year = 0;
  budget::Numbered<std::string, budget::category_count> category_names;
  budget::Numbered<std::string, budget::subaccount_count> subaccount_names;
  budget::Numbered<JournalMonth, budget::month_count> budget, actual;
};

// The year for the dates: `year_option` when given (four digits), else the
// disk's own; a sample disk's "19XX" or a year of blanks is a ToolError
// that asks for --year.
int journal_year_number(const std::string& disk_name, const std::string& stored_year,
                        const std::string* year_option);

JournalYear read_journal_year(datadisk::DataDisk& disk, int year);

// "2026-02-28".
std::string date_text(int year, int month, int day);
int last_day(int year, int month);

}  // namespace pwtool
