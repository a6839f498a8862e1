#pragma once
#include <string>

#include "pwtool/disk/named_disk.hpp"
#include "pwtool/export/export_request.hpp"

namespace pwtool {

// `export --format xlsx`: the asked report as a workbook's bytes. The
// library writes it beside the output (in the current folder for standard
// output), with its own temporary files there too, never in the system's
// temporary folder.
std::string workbook_export(NamedDisk& hold, const ExportRequest& request);

// A workbook goes to --output or down a pipe or into a file, never to a terminal.
void check_workbook_output(const ExportRequest& request);

}  // namespace pwtool
