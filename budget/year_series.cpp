/*
 * Reads one item's or one sub-account's budget and actual amounts for twelve months and turns them
 * into the rows of a yearly table. Both builders share build_series and differ only in the record
 * they read and how they decode it. year_rows then works from the series alone, without the disk.
 */
#include "budget/year_series.hpp"

#include "budget/index.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/records.hpp"

namespace budget {

using datadisk::SheetKind;

namespace {

// `amount` is called with a sheet kind and a month from 1, and runs only during this call, so the
// callers' lambdas may capture locals by reference.
template <typename Read>
YearSeries build_series(Read amount) {
  YearSeries y;
  for (int m = 1; m <= month_count; ++m) {
    y.budget[at(m)] = amount(SheetKind::Budget, m);
    y.budget_total += y.budget[at(m)];
  }
  for (int m = 1; m <= month_count; ++m) {
    y.actual[at(m)] = amount(SheetKind::Actual, m);
    y.actual_total += y.actual[at(m)];
  }
  return y;
}

}  // namespace

YearSeries build_item_series(datadisk::DataDisk& disk, int item, int reference) {
  datadisk::RecordFile items = datadisk::open_item_amounts(disk);
  return build_series([&](SheetKind kind, int m) {
    return datadisk::decode_item_record(items.read_record(datadisk::item_record(kind, m, item), reference)).amount;
  });
}

YearSeries build_sub_account_series(datadisk::DataDisk& disk, int category, int line, int reference) {
  datadisk::RecordFile lines = datadisk::open_subaccount_amounts(disk);
  return build_series([&](SheetKind kind, int m) {
    return datadisk::decode_amount(lines.read_record(datadisk::subaccount_record(kind, m, category, line), reference));
  });
}

Numbered<ReportRow, month_count> year_rows(const YearSeries& y, int item) {
  Numbered<ReportRow, month_count> rows{};
  ReportRow& total = rows[0];
  total.budget = y.budget_total;
  total.actual = y.actual_total;
  for (int m = 1; m <= month_count; ++m) {
    ReportRow& r = rows[at(m)];
    float b = y.budget[at(m)], a = y.actual[at(m)];
    r.budget = b;
    r.actual = a;
    // A zero yearly total leaves the share empty instead of dividing by zero; 300 out of 1200
    // gives 25.
    if (y.budget_total != 0) r.budget_share = (b * 100) / y.budget_total;
    if (y.actual_total != 0) r.actual_share = (a * 100) / y.actual_total;
    r.difference = diff_sign(item, b, a);
    r.used_share = used_of_budget(a, b);
    total.difference += r.difference;
  }
  // Taken from the yearly sums, since monthly percentages cannot be added up.
  if (y.budget_total != 0) total.used_share = (y.actual_total * 100) / y.budget_total;
  return rows;
}

}  // namespace budget
