#pragma once
#include <string>

#include "budget/report_sheet.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/export/export_reports.hpp"
#include "pwtool/export/export_table.hpp"

namespace pwtool {

// The reports an export can give, as --report names them.
enum class Report { Monthly, Year, All };

// What the command line asked an export for, checked against its report:
// the report, its months and item, and the format's own options (each
// nullptr, or false, when not given).
struct ExportRequest {
  Report report = Report::All;
  ReportChoice choice;
  const std::string* commodity = nullptr;
  const std::string* year = nullptr;
  bool bom = false;
  const std::string* output = nullptr;  // --output FILE
};

// The asked report's sheet; for a monthly or a year report only.
budget::ReportSheet requested_sheet(datadisk::DataDisk& disk, const ExportRequest& request);

// The asked report's rows under their column names: every stored amount for
// --report all, else the sheet's figures.
Table requested_table(datadisk::DataDisk& disk, const ExportRequest& request);

}  // namespace pwtool
