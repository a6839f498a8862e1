#pragma once
#include "budget/report_sheet.hpp"
#include "datadisk/data_disk.hpp"
#include "pwtool/export/export_table.hpp"

namespace pwtool {

// What the export asks for; indices from 1, 0 for "not given".
struct ReportChoice {
  int first_month = 1, last_month = 1;
  int item = 0;
  int sub_account = 0;
};

// The monthly report, or with an item the sub-account report of that category.
budget::ReportSheet monthly_report(datadisk::DataDisk& disk, const ReportChoice& choice);
// The yearly table of an item, or of one of its sub-accounts.
budget::ReportSheet year_report(datadisk::DataDisk& disk, const ReportChoice& choice);

// The rows as the CSV and JSON exports give them.
Table report_table(const budget::ReportSheet& sheet);

}  // namespace pwtool
