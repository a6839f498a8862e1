#pragma once
#include <array>
#include <string>

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "budget/report_sheet.hpp"
#include "datadisk/data_disk.hpp"

namespace pwtool {

// The texts a sheet names things by: the disk's names and year, and the
// item labels and month names of the program disk's screen texts, which the
// tool reads no program disk for.
struct ToolTexts {
  budget::NameTables names;
  budget::Numbered<std::string, budget::item_count> item_labels;
  budget::Numbered<std::string, budget::month_count> month_names;
  std::string year;

  explicit ToolTexts(datadisk::DataDisk& disk);
  budget::SheetTexts sheet_texts() const { return {names, item_labels, month_names, year}; }
};

}  // namespace pwtool
