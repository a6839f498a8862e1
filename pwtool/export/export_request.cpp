/*
 * Picks the builder for the asked report, as a sheet for text or as a table for CSV and JSON.
 */
#include "pwtool/export/export_request.hpp"

#include "pwtool/export/export_all.hpp"

namespace pwtool {

budget::ReportSheet requested_sheet(datadisk::DataDisk& disk, const ExportRequest& request) {
  // Anything but Monthly counts as a year report, so callers must handle Report::All first, as
  // requested_table does.
  return request.report == Report::Monthly ? monthly_report(disk, request.choice)
                                           : year_report(disk, request.choice);
}

Table requested_table(datadisk::DataDisk& disk, const ExportRequest& request) {
  return request.report == Report::All ? all_amounts_table(disk)
                                       : report_table(requested_sheet(disk, request));
}

}  // namespace pwtool
