#pragma once
#include <vector>

#include "budget/month_sheet.hpp"

namespace budget {

// Whether a month's stored totals agree with their parts. The month save and
// the transfer add in different orders; either form counts, so a disk from
// either writer agrees even where single precision cannot hold a sum exactly.
bool category_agrees(const MonthSheet& sheet, int category);
bool expense_total_agrees(const MonthSheet& sheet);
bool net_income_agrees(const MonthSheet& sheet);

// Items 2 to 16, added in ascending order.
float expense_total(const MonthSheet& sheet);
// Item 1 less the stored total expense.
float net_income(const MonthSheet& sheet);

bool is_whole_amount(float amount);

// Every amount of the month whole and every total the sum of its parts.
bool amounts_sound(const MonthSheet& sheet);

// A total the repair left as it was, and the first part that kept it: a
// line of the category (`part_line` > 0) or an item. The part is either not
// a whole number or a total left itself.
struct LeftTotal {
  int item;
  int part_item;
  int part_line;
};

struct TotalsRepaired {
  std::vector<int> changed;  // ascending
  std::vector<LeftTotal> left;
};

// Makes every total agree, the parts winning: a disagreeing category becomes
// the sum of its lines, then total expense the sum of items 2 to 16, then net
// income item 1 minus total expense. A disagreeing total with a part that is
// not a whole number, or with a part that was left, is left as it is:
// summing a fraction or a known wrong amount into it would spread the damage.
TotalsRepaired repair_totals(MonthSheet& sheet);

}  // namespace budget
