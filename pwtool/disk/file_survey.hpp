#pragma once
#include <string>
#include <vector>

#include "datadisk/data_disk.hpp"
#include "pwtool/disk/finding.hpp"

namespace pwtool {

// The damage a data disk's files show as a whole: a file missing or of the
// wrong size, a year text of other characters, a journal left behind.
std::vector<Finding> file_findings(datadisk::DataDisk& disk);

bool has_journal(datadisk::DataDisk& disk);
// Whether any file of a data disk (or its journal) is there.
bool holds_data_disk(datadisk::DataDisk& disk);

// The disk's year text as stored, blanks included; blanks when it is missing.
std::string stored_year_text(datadisk::DataDisk& disk);

}  // namespace pwtool
