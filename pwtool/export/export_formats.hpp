#pragma once
#include <span>
#include <string>
#include <string_view>

#include "pwtool/disk/named_disk.hpp"
#include "pwtool/export/export_request.hpp"

namespace pwtool {

// The reports a format renders.
struct ReportsTaken {
  bool monthly = true, year = true, all = true;
  bool takes(Report report) const {
    return report == Report::Monthly ? monthly : report == Report::Year ? year : all;
  }
};

// The format options a format takes; the command line refuses the others.
struct OptionsTaken {
  bool commodity = false;  // --commodity SYMBOL
  bool year = false;       // --year YYYY
  bool bom = false;        // --bom
};

// One export format. The command line reads the table for --format's
// choices and help, for which reports and options go with a format, and to
// render: a new format is its renderer's file and one line of the table.
struct ExportFormat {
  std::string_view name;  // the word of --format
  std::string_view note;  // what --format's help says after the name, if anything
  ReportsTaken reports;
  OptionsTaken options;
  // The export's whole text, read from the held disk while it stands still.
  std::string (*render)(NamedDisk& hold, const ExportRequest& request);
  // The values of the format's options, refused as a ToolError before the
  // disk is read; nullptr when there is nothing to check.
  void (*check)(const ExportRequest& request) = nullptr;
};

// The formats in the order the help lists them; the first is the default.
std::span<const ExportFormat> export_formats();

}  // namespace pwtool
