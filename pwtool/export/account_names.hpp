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

// Names that came out equal get a number from the second on: " (2)", " (3)"
// or "-2", "-3", never one that another name already is.
void number_equal_names(std::vector<std::string>& names, const std::string& open, const std::string& close);

// The accounts of the sixteen categories and their sub-accounts, from the
// disk's names in UTF-8; indices from 1, a sub-account by (c - 1) * 10 + s.
struct AccountNames {
  const AccountStyle* style = nullptr;
  budget::Numbered<std::string, budget::category_count> categories;
  budget::Numbered<std::string, budget::subaccount_count> subaccounts;

  std::string account(int category, int line) const;
};

AccountNames account_names(const AccountStyle& style,
                           const budget::Numbered<std::string, budget::category_count>& category_names,
                           const budget::Numbered<std::string, budget::subaccount_count>& subaccount_names);

}  // namespace pwtool
