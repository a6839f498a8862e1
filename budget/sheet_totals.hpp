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

bool is_whole_amount(float amount);

// Makes every total agree, the sub-accounts winning: a disagreeing category
// becomes the sum of its lines, then total expense the sum of items 2 to 16,
// then net income item 1 minus total expense. The items it changed, ascending.
std::vector<int> repair_totals(MonthSheet& sheet);

}  // namespace budget
