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
  std::array<float, 19> amounts{};
  std::array<std::string, 17> comments;
  std::array<std::array<std::string, 5>, 17> remarks;
  std::array<float, 161> subaccount_amounts{};
  std::array<bool, 17> save_flags{};

  float& line(int category, int line_number) {
    return subaccount_amounts[at((category - 1) * 10 + line_number)];
  }
  float line(int category, int line_number) const {
    return subaccount_amounts[at((category - 1) * 10 + line_number)];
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
