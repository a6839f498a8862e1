#pragma once

namespace datadisk {

// The year a data disk holds, numbered from 1: twelve months of 18 items,
// of which the 16 categories have ten sub-accounts each; item 17 is the
// total expense and item 18 the net income.
inline constexpr int month_count = 12;
inline constexpr int item_count = 18;
inline constexpr int category_count = 16;
inline constexpr int subaccounts_per_category = 10;
inline constexpr int subaccount_count = category_count * subaccounts_per_category;
inline constexpr int remark_count = 5;  // the remark lines of a category's month
inline constexpr int total_expense_item = 17;
inline constexpr int net_income_item = 18;

// The data files' record lengths in bytes, and the record counts of the
// amount files (budget months, then actual months).
inline constexpr int year_length = 4;
inline constexpr int item_name_length = 14;
inline constexpr int subaccount_name_length = 15;
inline constexpr int item_record_length = 154;
inline constexpr int amount_record_length = 4;
inline constexpr int pointer_record_length = 6;
inline constexpr int entry_record_length = 61;

inline constexpr int item_record_count = 2 * month_count * item_count;
inline constexpr int subaccount_record_count = 2 * month_count * subaccount_count;
static_assert(item_record_count == 432 && subaccount_record_count == 3840);
// What the checkbook's 16-bit count can reach.
inline constexpr int largest_entry_count = 32767;

}  // namespace datadisk
