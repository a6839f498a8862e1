#pragma once
#include <string>

#include "pwtool/disk/disk_hold.hpp"
#include "pwtool/disk/tool_context.hpp"
#include "pwtool/export/export_reports.hpp"

namespace pwtool {

// `export --format xlsx`: the report `report` ("all", "monthly" or "year")
// as a workbook, to `output` (written whole, then renamed) or else to
// standard output, which must not be a terminal. The library's temporary
// files stay in the output's folder.
void export_workbook(ToolContext& ctx, DiskHold& hold, const std::string& report, const ReportChoice& choice,
                     const std::string* output);

}  // namespace pwtool
