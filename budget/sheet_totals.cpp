#include "budget/sheet_totals.hpp"

#include <cmath>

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
  float t = 0;  // the month save's: all categories, then less income
  for (int c = 1; c <= category_count; ++c) t += sheet.amounts[at(c)];
  float stored = sheet.amounts[17];
  return stored == expense_total(sheet) || stored == t - sheet.amounts[1];
}

bool net_income_agrees(const MonthSheet& sheet) {
  return sheet.amounts[18] == sheet.amounts[1] - sheet.amounts[17];
}

bool is_whole_amount(float amount) { return std::isfinite(amount) && amount == std::floor(amount); }

std::vector<int> repair_totals(MonthSheet& sheet) {
  std::vector<int> changed;
  for (int c = 1; c <= category_count; ++c)
    if (!category_agrees(sheet, c)) {
      sheet.amounts[at(c)] = category_sum(sheet, c);
      changed.push_back(c);
    }
  if (!expense_total_agrees(sheet)) {
    sheet.amounts[17] = expense_total(sheet);
    changed.push_back(17);
  }
  if (!net_income_agrees(sheet)) {
    sheet.amounts[18] = sheet.amounts[1] - sheet.amounts[17];
    changed.push_back(18);
  }
  return changed;
}

}  // namespace budget
