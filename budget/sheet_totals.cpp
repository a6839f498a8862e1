/*
 * Compares the stored totals of a month sheet with sums of their parts and, in repair_totals,
 * rewrites those that disagree. The totals build on each other: lines feed categories, categories
 * feed item 17, and items 1 and 17 feed item 18. The repair walks up that chain on the sheet
 * itself, so each check sees what the earlier steps wrote.
 */
#include "budget/sheet_totals.hpp"

#include <cmath>
#include <numeric>

#include "budget/index.hpp"

namespace budget {

bool category_agrees(const MonthSheet& sheet, int c) {
  double wide = 0;  // the transfer's sum, in double before it is stored
  for (int s = 1; s <= subaccounts_per_category; ++s) wide += sheet.line(c, s);
  float amount = sheet.amounts[at(c)];
  return amount == category_sum(sheet, c) || amount == static_cast<float>(wide);
}

float expense_total(const MonthSheet& sheet) {
  float e = 0;
  for (int c = 2; c <= category_count; ++c) e += sheet.amounts[at(c)];
  return e;
}

bool expense_total_agrees(const MonthSheet& sheet) {
  // Passing through income can swallow small expenses: with item 1 at 16777216 and item 2 at 1,
  // `t` stays 16777216 and the result is 0, while expense_total gives 1. Either value is accepted.
  float t = 0;  // the month save's: all categories, then less income
  for (int c = 1; c <= category_count; ++c) t += sheet.amounts[at(c)];
  float stored = sheet.amounts[17];
  return stored == expense_total(sheet) || stored == t - sheet.amounts[1];
}

float net_income(const MonthSheet& sheet) { return sheet.amounts[1] - sheet.amounts[17]; }

bool net_income_agrees(const MonthSheet& sheet) { return sheet.amounts[18] == net_income(sheet); }

// The finiteness test is needed because infinity equals its own floor.
bool is_whole_amount(float amount) { return std::isfinite(amount) && amount == std::floor(amount); }

bool amounts_sound(const MonthSheet& sheet) {
  for (float a : sheet.amounts)
    if (!is_whole_amount(a)) return false;
  for (float a : sheet.subaccount_amounts)
    if (!is_whole_amount(a)) return false;
  for (int c = 1; c <= datadisk::category_count; ++c)
    if (!category_agrees(sheet, c)) return false;
  return expense_total_agrees(sheet) && net_income_agrees(sheet);
}

TotalsRepaired repair_totals(MonthSheet& sheet) {
  TotalsRepaired r;
  auto was_left = [&](int item) {
    for (const LeftTotal& l : r.left)
      if (l.item == item) return true;
    return false;
  };
  // A fraction is named before a part that was left.
  auto blocking_item = [&](const std::vector<int>& parts) {
    for (int i : parts)
      if (!is_whole_amount(sheet.amounts[at(i)])) return i;
    for (int i : parts)
      if (was_left(i)) return i;
    // Items count from 1, so 0 is free to mean that nothing blocks.
    return 0;
  };
  auto settle = [&](int item, int part_item, int part_line, float sum) {
    if (part_item != 0) {
      r.left.push_back({item, part_item, part_line});
    } else {
      sheet.amounts[at(item)] = sum;
      r.changed.push_back(item);
    }
  };
  for (int c = 1; c <= category_count; ++c) {
    if (category_agrees(sheet, c)) continue;
    int fraction = 0;
    for (int s = 1; s <= subaccounts_per_category && fraction == 0; ++s)
      if (!is_whole_amount(sheet.line(c, s))) fraction = s;
    settle(c, fraction != 0 ? c : 0, fraction, category_sum(sheet, c));
  }
  std::vector<int> expenses(category_count - 1);
  std::iota(expenses.begin(), expenses.end(), 2);
  if (!expense_total_agrees(sheet))
    settle(total_expense_item, blocking_item(expenses), 0, expense_total(sheet));
  // Must follow the settling of item 17: a new expense total can make net income disagree, and one
  // that was left blocks it.
  if (!net_income_agrees(sheet))
    settle(net_income_item, blocking_item({1, total_expense_item}), 0, net_income(sheet));
  return r;
}

}  // namespace budget
