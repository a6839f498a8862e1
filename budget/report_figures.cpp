/*
 * Adds up the stored amounts of a range of months and turns the sums into report rows. The build
 * functions do the disk reading; the row functions work on the finished sums alone. Items and
 * sub-accounts take separate paths, RangeSums to monthly_rows and SubAccountSums to
 * sub_account_rows, and share the rules for the sign of a difference and for a percentage without
 * a base.
 */
#include "budget/report_figures.hpp"

#include "budget/index.hpp"
#include "budget/number_forms.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"

namespace budget {

using datadisk::SheetKind;

// Items 17 and 18 are summed from their own stored records, not worked out from the categories.
// The records are read with income first, then all budget items, then all actual items. A first
// month after the last one reads nothing and leaves every sum 0.
RangeSums build_range_sums(datadisk::DataDisk& disk, int first_month, int last_month, int reference) {
  RangeSums sums;
  sums.first_month = first_month;
  sums.last_month = last_month;
  datadisk::RecordFile items = datadisk::open_item_amounts(disk);
  auto amount = [&](SheetKind kind, int m, int i) {
    return datadisk::decode_item_record(items.read_record(datadisk::item_record(kind, m, i), reference)).amount;
  };
  for (int m = first_month; m <= last_month; ++m) {
    sums.budget[1] += amount(SheetKind::Budget, m, 1);
    sums.actual[1] += amount(SheetKind::Actual, m, 1);
  }
  for (int m = first_month; m <= last_month; ++m)
    for (int i = 2; i <= item_count; ++i) sums.budget[at(i)] += amount(SheetKind::Budget, m, i);
  for (int m = first_month; m <= last_month; ++m)
    for (int i = 2; i <= item_count; ++i) sums.actual[at(i)] += amount(SheetKind::Actual, m, i);
  return sums;
}

// The totals are the sums of the lines read here; the category's own stored amount plays no part,
// so the shares of the lines are shares of what the report lists.
SubAccountSums build_sub_account_sums(datadisk::DataDisk& disk, int category, int first_month, int last_month,
                                      int reference) {
  SubAccountSums sums;
  sums.category = category;
  datadisk::RecordFile lines = datadisk::open_subaccount_amounts(disk);
  auto amount = [&](SheetKind kind, int m, int s) {
    return datadisk::decode_amount(lines.read_record(datadisk::subaccount_record(kind, m, category, s), reference));
  };
  for (int m = first_month; m <= last_month; ++m) {
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      float a = amount(SheetKind::Budget, m, s);
      sums.budget[at(s)] += a;
      sums.budget_total += a;
    }
    for (int s = 1; s <= subaccounts_per_category; ++s) {
      float a = amount(SheetKind::Actual, m, s);
      sums.actual[at(s)] += a;
      sums.actual_total += a;
    }
  }
  return sums;
}

// For a line of a category, pass the category: a line number 1 would be taken for income. Budget
// 1000 and actual 1200 give 200 for income and -200 for an expense.
float diff_sign(int item, float budget, float actual) {
  return item == 1 || item == net_income_item ? actual - budget : budget - actual;
}

// Divides before multiplying, while the other shares multiply first. In float the two orders can
// differ in the last bits, so merging them may change a shown digit.
std::optional<float> used_of_budget(float actual, float budget) {
  if (budget == 0) return std::nullopt;
  return (actual / budget) * 100;
}

// The limits are tested on the unrounded value; rounding comes after.
std::optional<double> shown_share(const std::optional<float>& p) {
  if (!p || !percent_fits(*p)) return std::nullopt;
  return shown_percent(*p);
}

namespace {

// The share of `part` in `whole`, 0 when there is no whole.
float share(float part, float whole) { return whole == 0 ? 0.0f : (part * 100) / whole; }

}  // namespace

// A category's share of a zero total is 0, but its used share without a budget is left empty and
// becomes the mark. Income and the two totals get no budget or actual share, and the totals no
// used share either.
Numbered<ReportRow, item_count> monthly_rows(const RangeSums& s) {
  constexpr std::size_t expense = at(total_expense_item), net = at(net_income_item);
  Numbered<ReportRow, item_count> rows{};
  const auto& b = s.budget;
  const auto& a = s.actual;
  ReportRow& income = rows[1];
  income.budget = b[1];
  income.actual = a[1];
  income.difference = diff_sign(1, b[1], a[1]);
  if (b[1] != 0) income.used_share = (a[1] * 100) / b[1];
  for (int i = 2; i <= category_count; ++i) {
    ReportRow& r = rows[at(i)];
    r.budget = b[at(i)];
    r.budget_share = share(b[at(i)], b[expense]);
    r.actual = a[at(i)];
    r.actual_share = share(a[at(i)], a[expense]);
    r.difference = diff_sign(i, b[at(i)], a[at(i)]);
    r.used_share = used_of_budget(a[at(i)], b[at(i)]);
  }
  rows[expense].budget = b[expense];
  rows[expense].actual = a[expense];
  rows[expense].difference = b[expense] - a[expense];
  // The amounts are income minus expense, both from the sums; the difference below uses the net
  // income records instead, with the sign turned as for income.
  rows[net].budget = b[1] - b[expense];
  rows[net].actual = a[1] - a[expense];
  rows[net].difference = diff_sign(net_income_item, b[net], a[net]);  // from the stored net income
  return rows;
}

// Unlike the monthly rows, a zero total leaves the shares empty here, not 0. Income's lines have
// none in any case.
Numbered<ReportRow, subaccounts_per_category> sub_account_rows(const SubAccountSums& s) {
  Numbered<ReportRow, subaccounts_per_category> rows{};
  const bool income = s.category == 1;
  for (int line = 1; line <= subaccounts_per_category; ++line) {
    ReportRow& r = rows[at(line)];
    float b = s.budget[at(line)], a = s.actual[at(line)];
    r.budget = b;
    r.actual = a;
    if (s.budget_total != 0 && !income) r.budget_share = (b * 100) / s.budget_total;
    if (s.actual_total != 0 && !income) r.actual_share = (a * 100) / s.actual_total;
    r.difference = diff_sign(s.category, b, a);
    r.used_share = used_of_budget(a, b);
  }
  return rows;
}

// The difference is added up from the rows, so it follows their sign rule: income lines of 20 and
// -50 give -30. All shares stay empty.
ReportRow sub_account_total_row(const SubAccountSums& s) {
  ReportRow total;
  total.budget = s.budget_total;
  total.actual = s.actual_total;
  Numbered<ReportRow, subaccounts_per_category> rows = sub_account_rows(s);
  for (int line = 1; line <= subaccounts_per_category; ++line) total.difference += rows[at(line)].difference;
  return total;
}

}  // namespace budget
