#pragma once
#include <string>
#include <vector>

#include "budget/report_figures.hpp"
#include "datadisk/data_disk.hpp"
#include "pwtool/export/export_table.hpp"

namespace pwtool {

enum class ReportKind { Monthly, SubAccount, Year };

// One row of a report: its figures from budget/, what the screen writes
// before them, and which of its share cells the screen shows.
struct ReportLine {
  Cell key;           // the item, sub-account or month number, or "total"
  std::string name;   // the name column of the export
  std::string label;  // the row's text on the screen
  budget::ReportRow row;
  bool total = false;  // a line below the rule: amounts only (the year's also %Mnth)
};

struct Report {
  ReportKind kind = ReportKind::Monthly;
  std::vector<std::string> titles;
  std::vector<ReportLine> lines;
};

// What the export asks for; indices from 1, 0 for "not given".
struct ReportChoice {
  int first_month = 1, last_month = 1;
  int item = 0;
  int sub_account = 0;
};

// The monthly report, or with an item the sub-account report of that category.
Report monthly_report(datadisk::DataDisk& disk, const ReportChoice& choice);
// The yearly table of an item, or of one of its sub-accounts.
Report year_report(datadisk::DataDisk& disk, const ReportChoice& choice);

// The rows as the CSV and JSON exports give them.
Table report_table(const Report& report);

}  // namespace pwtool
