#pragma once
#include <array>
#include <string>

#include "budget/index.hpp"
#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"

namespace budget {

using datadisk::SheetKind;

inline constexpr float sum_limit = 999999;

// One month of one kind while it is being entered or changed; indices from 1.
struct MonthSheet {
  SheetKind kind = SheetKind::Budget;
  int month = 1;
  Numbered<float, item_count> amounts{};
  Numbered<std::string, category_count> comments;
  Numbered<std::array<std::string, remark_count>, category_count> remarks;  // remarks from 0
  Numbered<float, subaccount_count> subaccount_amounts{};
  Numbered<bool, category_count> save_flags{};

  float& line(int category, int line_number) {
    return subaccount_amounts[at((category - 1) * subaccounts_per_category + line_number)];
  }
  float line(int category, int line_number) const {
    return subaccount_amounts[at((category - 1) * subaccounts_per_category + line_number)];
  }
};

void clear_sheet(MonthSheet& sheet, SheetKind kind, int month);
void load_sheet(datadisk::DataDisk& disk, MonthSheet& sheet, SheetKind kind, int month);
float category_sum(const MonthSheet& sheet, int category);
void apply_category_sum(MonthSheet& sheet, int category);
// True when changing one of the category's lines by `change` makes a sum too large.
bool check_sum_limit(const MonthSheet& sheet, int category, float change);
// The records a save writes: the flagged categories and the two totals,
// recomputed from the category amounts.
void add_sheet_writes(datadisk::Batch& batch, const MonthSheet& sheet);
// Writes them as one batch; nothing on a sample disk.
void save_sheet(datadisk::DataDisk& disk, const MonthSheet& sheet, bool sample_disk);

}  // namespace budget
