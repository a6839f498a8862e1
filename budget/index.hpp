#pragma once
#include <array>
#include <cstddef>

#include "datadisk/record_layout.hpp"

namespace budget {

using datadisk::category_count;
using datadisk::item_count;
using datadisk::month_count;
using datadisk::net_income_item;
using datadisk::remark_count;
using datadisk::subaccount_count;
using datadisk::subaccounts_per_category;
using datadisk::total_expense_item;

// An item, category, month or line number (from 1) as an index of the arrays
// that keep slot 0 unused.
constexpr std::size_t at(int number) { return static_cast<std::size_t>(number); }

// An array of the numbers 1 to `count`.
template <typename T, int count>
using Numbered = std::array<T, at(count) + 1>;

}  // namespace budget
