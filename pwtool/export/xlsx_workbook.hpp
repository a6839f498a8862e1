#pragma once
#include <string>

#include "pwtool/export/workbook_figures.hpp"

namespace pwtool {

// The year as an Office Open XML workbook at `file`: the sheets "Year", one
// for each item, "Sub-accounts" and "Amounts". The library's own temporary
// files go in `scratch_folder`. A failure is a ToolError.
void write_workbook(const WorkbookFigures& figures, const std::string& file,
                    const std::string& scratch_folder);

// One report as a workbook of one sheet.
void write_report_workbook(const ReportFigures& figures, const std::string& file,
                           const std::string& scratch_folder);

}  // namespace pwtool
