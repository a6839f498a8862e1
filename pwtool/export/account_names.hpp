#pragma once
#include <array>
#include <string>
#include <vector>

#include "budget/index.hpp"

namespace pwtool {

// How a plain-text accounting program spells an account: its roots, what a
// name becomes as one component of it, and the mark that keeps two equal
// components apart.
struct AccountStyle {
  std::string income, expenses, balance;
  std::string (*component)(const std::string& utf8);
  std::string number_open, number_close;
};

// hledger and ledger: "income:Salary:Partner salary".
extern const AccountStyle ledger_style;
// Beancount: "Income:Salary:Partner-salary".
extern const AccountStyle beancount_style;

// A name as a ledger account component: trimmed, one blank for each run of
// blanks, "-" for ":" and "," for ";".
std::string ledger_component(const std::string& utf8);
// A name as a Beancount component: letters and digits in words joined by
// "-", its first letter a capital.
std::string beancount_component(const std::string& utf8);

// The number each of a level's names takes among its equals, 1 for the
// first: " (2)" or "-2", never one that another name already is, in either
// spelling, so the nth of several equal names has the same number in both
// journals. With `beancount`, names only Beancount's spelling makes equal
// are numbered as well.
std::vector<int> equal_name_numbers(const std::vector<std::string>& ledger_names,
                                    const std::vector<std::string>& beancount_names, bool beancount);

// The sub-account, and the category, that hold what a stored total has
// beyond its parts.
inline const std::string unassigned_name = "unassigned";

// The accounts of the sixteen categories and their sub-accounts, from the
// disk's names in UTF-8; indices from 1, a sub-account by (c - 1) * 10 + s.
struct AccountNames {
  const AccountStyle* style = nullptr;
  budget::Numbered<std::string, budget::category_count> categories;
  budget::Numbered<std::string, budget::subaccount_count> subaccounts;
  budget::Numbered<std::string, budget::category_count> unassigned_lines;
  std::string unassigned_category;

  std::string account(int category, int line) const;
  // "expenses:Groceries:unassigned".
  std::string unassigned_account(int category) const;
  // "expenses:unassigned" (total expense) or "income:unassigned" (net income).
  std::string unassigned_total(bool income) const;
};

AccountNames account_names(const AccountStyle& style,
                           const budget::Numbered<std::string, budget::category_count>& category_names,
                           const budget::Numbered<std::string, budget::subaccount_count>& subaccount_names);

}  // namespace pwtool
