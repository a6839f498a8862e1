#pragma once
#include <array>

#include "budget/report_figures.hpp"
#include "datadisk/data_disk.hpp"

namespace budget {

// One item, or one sub-account, through the twelve months; indices from 1.
struct YearSeries {
  Numbered<float, month_count> budget{};
  Numbered<float, month_count> actual{};
  float budget_total = 0;
  float actual_total = 0;
};

// Item k (1 to 18) from pwdata3.
YearSeries build_item_series(datadisk::DataDisk& disk, int item, int reference);
// Line s of category k from pwdata4.
YearSeries build_sub_account_series(datadisk::DataDisk& disk, int category, int line, int reference);

// The yearly table's figures: rows 1 to 12 the months (used_share is the
// month's %Mnth), row 0 the Total line (its difference the sum of the twelve,
// its used_share the year's %Mnth, no other shares). `item` chooses the
// difference's sign; for a sub-account, pass its category.
Numbered<ReportRow, month_count> year_rows(const YearSeries& series, int item);

}  // namespace budget
