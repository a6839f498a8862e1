#pragma once
#include <array>
#include <string>

#include "datadisk/records.hpp"
#include "pwmain/shell/context.hpp"

namespace entry {

using datadisk::SheetKind;

inline constexpr float sum_limit = 999999;

// An item, category or line number (from 1) as an index of the sheet's arrays.
constexpr std::size_t at(int number) { return static_cast<std::size_t>(number); }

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
    return subaccount_amounts[static_cast<std::size_t>((category - 1) * 10 + line_number)];
  }
};

void clear_sheet(MonthSheet& sheet, SheetKind kind, int month);
void load_sheet(shell::Context& ctx, MonthSheet& sheet, SheetKind kind, int month);
float category_sum(const MonthSheet& sheet, int category);
void apply_category_sum(MonthSheet& sheet, int category);
// True when changing one of the category's lines by `change` makes a sum too large.
bool check_sum_limit(const MonthSheet& sheet, int category, float change);
void show_sum_too_large(shell::Context& ctx);
// Writes the flagged categories and the two totals as one batch; nothing
// on a "19XX" disk.
void save_sheet(shell::Context& ctx, const MonthSheet& sheet);

}  // namespace entry
