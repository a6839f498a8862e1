#pragma once
#include <optional>
#include <string>
#include <vector>

#include "budget/chart_sheet.hpp"
#include "budget/report_sheet.hpp"
#include "budget/year_series.hpp"
#include "datadisk/data_disk.hpp"
#include "pwtool/export/export_reports.hpp"
#include "pwtool/export/export_table.hpp"

namespace pwtool {

// What a total holds beyond the sum of its parts on a disk whose stored
// totals disagree with them, budget and actual; none where they agree.
struct Unassigned {
  double budget = 0;
  double actual = 0;
};

// One item through the year: its table, its months as stored, and what its
// chart shows.
struct ItemFigures {
  budget::ReportSheet sheet;
  budget::ChartSheet chart;  // its months as stored, its averages, whether it has a chart
  // Items 17 and 18: per month (index from 1), what the stored total holds
  // beyond its parts; empty where every month agrees.
  std::vector<Unassigned> unassigned;
};

// Item k's figures; its averages count the months of `total_expense` too.
ItemFigures item_figures(datadisk::DataDisk& disk, int k, const budget::YearSeries& total_expense);
// The year's stored total expense.
budget::YearSeries stored_total_expense(datadisk::DataDisk& disk);

// Everything a workbook shows, read in one steady read; texts as stored.
struct WorkbookFigures {
  std::string year;                               // "19XX" on a sample disk
  budget::ReportSheet monthly;                    // January to December
  std::optional<Unassigned> expense_unassigned;   // total expense against items 2 to 16
  std::optional<Unassigned> net_unassigned;       // net income against income less total expense
  std::vector<ItemFigures> items;                 // items 1 to 18
  std::vector<budget::ReportSheet> sub_accounts;  // categories 1 to 16
  Table amounts;                                  // every stored amount, as the CSV gives it
};

WorkbookFigures workbook_figures(datadisk::DataDisk& disk);

// One report alone, as `--report` other than all names it.
struct ReportFigures {
  std::string year;
  budget::ReportSheet sheet;
  int category = 0;                      // the sub-account report's category, or a sub-account year's
  int item = 0;                          // a year report's item
  std::optional<ItemFigures> item_year;  // an item's year, with its chart
  std::string sheet_name;                // the item's sheet, UTF-8
  std::optional<Unassigned> expense_unassigned;
  std::optional<Unassigned> net_unassigned;
};

ReportFigures monthly_figures(datadisk::DataDisk& disk, const ReportChoice& choice);
ReportFigures year_figures(datadisk::DataDisk& disk, const ReportChoice& choice);

}  // namespace pwtool
