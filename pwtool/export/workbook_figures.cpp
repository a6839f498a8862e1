/*
 * Gathers from a data disk the figures that a workbook or a single report shows, and works out
 * where stored totals disagree with their parts. workbook_figures reads the whole year: the
 * monthly sheet, the items, the sub-accounts, then the table of amounts. The month-by-month gaps
 * come from the series already in f.items, so the items have to be filled before the gaps are
 * figured. monthly_figures and year_figures build one report with the same helpers. Sums are made
 * in double, and a gap counts only when it rounds to a cent or more.
 */
#include "pwtool/export/workbook_figures.hpp"

#include <cmath>

#include "budget/index.hpp"
#include "pwtool/export/export_all.hpp"
#include "pwtool/export/sheet_names.hpp"
#include "pwtool/export/tool_texts.hpp"

namespace pwtool {

namespace {

using budget::at;
using budget::category_count;
using budget::month_count;
using budget::net_income_item;
using budget::total_expense_item;

constexpr int ref_workbook_series = 9420;

// A difference that shows in cents; what single precision leaves below that is no part.
bool shows(double amount) { return std::round(amount * 100) != 0; }

// Each side is tested alone: 12.50 and 0.004 give {12.5, 0}, while 0.004 on both sides gives none.
std::optional<Unassigned> unassigned_of(double budget, double actual) {
  if (!shows(budget) && !shows(actual)) return std::nullopt;
  return Unassigned{shows(budget) ? budget : 0, shows(actual) ? actual : 0};
}

// What the monthly report's two totals hold beyond their parts.
void range_unassigned(const budget::ReportSheet& sheet, std::optional<Unassigned>& expense,
                      std::optional<Unassigned>& net) {
  double b = 0, a = 0;
  for (int i = 2; i <= category_count; ++i) {
    b += sheet.lines[at(i - 1)].row.budget;
    a += sheet.lines[at(i - 1)].row.actual;
  }
  const budget::ReportRow& total = sheet.lines[at(total_expense_item - 1)].row;
  expense = unassigned_of(total.budget - b, total.actual - a);
  // The net income line is figured from income and total expense; only its
  // difference is the stored net income's.
  const budget::ReportRow& income = sheet.lines[0].row;
  const budget::ReportRow& stored_net = sheet.lines[at(net_income_item - 1)].row;
  const double computed_difference =
      (double{income.actual} - total.actual) - (double{income.budget} - total.budget);
  const double gap = stored_net.difference - computed_difference;
  // The gap is a single figure, so it is held as actual with a budget of 0. Income of 2100 against
  // 2000 and expense of 1500 against 1400 give a computed difference of 600 - 600 = 0; a stored
  // difference of 5 then leaves 5.
  net = shows(gap) ? std::optional<Unassigned>(Unassigned{0, gap}) : std::nullopt;
}

}  // namespace

budget::YearSeries stored_total_expense(datadisk::DataDisk& disk) {
  return budget::build_item_series(disk, total_expense_item, ref_workbook_series);
}

ItemFigures item_figures(datadisk::DataDisk& disk, int k, const budget::YearSeries& total_expense) {
  ReportChoice choice;
  choice.item = k;
  ItemFigures item;
  item.sheet = year_report(disk, choice);
  item.chart = budget::item_chart(budget::build_item_series(disk, k, ref_workbook_series), k, total_expense);
  return item;
}

WorkbookFigures workbook_figures(datadisk::DataDisk& disk) {
  WorkbookFigures f;
  f.year = ToolTexts(disk).year;
  ReportChoice whole_year;
  whole_year.first_month = 1;
  whole_year.last_month = month_count;
  f.monthly = monthly_report(disk, whole_year);
  range_unassigned(f.monthly, f.expense_unassigned, f.net_unassigned);
  const budget::YearSeries stored = stored_total_expense(disk);
  // Item k must land at index k - 1, where the lambdas below look it up.
  for (int k = 1; k <= budget::item_count; ++k) f.items.push_back(item_figures(disk, k, stored));
  // Total expense against items 2 to 16, net income against income less
  // total expense, month by month as stored.
  auto month_gaps = [&](int k, auto parts) {
    std::vector<Unassigned> gaps(at(month_count) + 1);
    bool any = false;
    for (int m = 1; m <= month_count; ++m) {
      const budget::YearSeries& s = f.items[at(k - 1)].chart.series;
      const Unassigned sum = parts(m);
      gaps[at(m)] = {s.budget[at(m)] - sum.budget, s.actual[at(m)] - sum.actual};
      // Noise below half a cent becomes an exact 0, which the comparison two lines down relies on.
      if (!shows(gaps[at(m)].budget)) gaps[at(m)].budget = 0;
      if (!shows(gaps[at(m)].actual)) gaps[at(m)].actual = 0;
      any = any || gaps[at(m)].budget != 0 || gaps[at(m)].actual != 0;
    }
    if (any) f.items[at(k - 1)].unassigned = gaps;
  };
  auto stored_month = [&](int k, int m) {
    const budget::YearSeries& s = f.items[at(k - 1)].chart.series;
    return Unassigned{s.budget[at(m)], s.actual[at(m)]};
  };
  month_gaps(total_expense_item, [&](int m) {
    Unassigned sum;
    for (int i = 2; i <= category_count; ++i) {
      sum.budget += stored_month(i, m).budget;
      sum.actual += stored_month(i, m).actual;
    }
    return sum;
  });
  month_gaps(net_income_item, [&](int m) {
    // Total expense as the sheet figures it: its parts and what it holds beyond them.
    const Unassigned income = stored_month(1, m), expense = stored_month(total_expense_item, m);
    // Taking the stored total keeps a gap in total expense from counting twice. With income 2000,
    // parts 1400, stored expense 1500 and stored net 500, expense is 100 over its parts and net
    // income has no gap.
    return Unassigned{income.budget - expense.budget, income.actual - expense.actual};
  });
  for (int c = 1; c <= category_count; ++c) {
    ReportChoice choice = whole_year;
    choice.item = c;
    f.sub_accounts.push_back(monthly_report(disk, choice));
  }
  f.amounts = all_amounts_table(disk);
  return f;
}

ReportFigures monthly_figures(datadisk::DataDisk& disk, const ReportChoice& choice) {
  ReportFigures f;
  f.year = ToolTexts(disk).year;
  f.sheet = monthly_report(disk, choice);
  f.category = choice.item;
  // range_unassigned finds items by their line's position, which fits only the report of all
  // items.
  if (choice.item == 0) range_unassigned(f.sheet, f.expense_unassigned, f.net_unassigned);
  return f;
}

ReportFigures year_figures(datadisk::DataDisk& disk, const ReportChoice& choice) {
  const ToolTexts texts(disk);
  ReportFigures f;
  f.year = texts.year;
  f.sheet = year_report(disk, choice);
  f.item = choice.item;
  if (choice.sub_account != 0) {
    f.category = choice.item;
    return f;
  }
  f.item_year = item_figures(disk, choice.item, stored_total_expense(disk));
  // Index 0 is skipped so that item k stands at k - 1. All the names go in, since a clash with
  // another item decides whether this one is numbered.
  const std::vector<std::string> names(texts.names.item_names.begin() + 1, texts.names.item_names.end());
  f.sheet_name = item_sheet_names(names)[at(choice.item - 1)];
  return f;
}

}  // namespace pwtool
