#pragma once
#include <array>
#include <optional>

#include "budget/index.hpp"
#include "datadisk/data_disk.hpp"

namespace budget {

// The sums of a month or a range of months, per item; indices from 1.
struct RangeSums {
  int first_month = 1;
  int last_month = 1;
  Numbered<float, item_count> budget{};
  Numbered<float, item_count> actual{};
};

// The ten sub-accounts of one category over the same months.
struct SubAccountSums {
  int category = 1;
  Numbered<float, subaccounts_per_category> budget{};
  Numbered<float, subaccounts_per_category> actual{};
  float budget_total = 0;
  float actual_total = 0;
};

// A report row's figures. An empty share is shown as the mark whatever its
// value would be; a present one is shown by the percent rule.
struct ReportRow {
  float budget = 0;
  std::optional<float> budget_share;
  float actual = 0;
  std::optional<float> actual_share;
  float difference = 0;
  std::optional<float> used_share;  // actual against its own budget: %Cat, %Mnth
};

RangeSums build_range_sums(datadisk::DataDisk& disk, int first_month, int last_month, int reference);
SubAccountSums build_sub_account_sums(datadisk::DataDisk& disk, int category, int first_month, int last_month,
                                      int reference);

// Budget minus actual, or actual minus budget for income (item 1), net income
// (item 18) and income's sub-accounts (pass the category): a positive
// difference is always the better result.
float diff_sign(int item, float budget, float actual);
// The actual amount as a part of its own budget; the mark without one.
std::optional<float> used_of_budget(float actual, float budget);
// Whether a percentage is shown as a number; otherwise it is the mark.
inline bool percent_fits(float p) { return p > -1000 && p < 10000; }
// A share as the screen shows it, rounded to one decimal; empty where the
// screen shows the mark.
std::optional<double> shown_share(const std::optional<float>& p);

// Rows 1 to 16 are the categories, 17 total expense and 18 net income (no shares).
Numbered<ReportRow, item_count> monthly_rows(const RangeSums& sums);
// Rows 1 to 10 the sub-accounts; the last row the total, whose difference is
// the sum of the ten.
Numbered<ReportRow, subaccounts_per_category> sub_account_rows(const SubAccountSums& sums);
ReportRow sub_account_total_row(const SubAccountSums& sums);

}  // namespace budget
