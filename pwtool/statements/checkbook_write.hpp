#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datadisk/disk_error.hpp"
#include "datadisk/records.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/writer_failure.hpp"

namespace pwtool {

// The year of the data disk in the folder, when it holds one of a real year
// (not the sample 19XX, not a year of blanks).
std::optional<int> data_disk_year(datadisk::DataDisk& disk);

// A command that only reads stops at a journal left behind: completing it
// would be a write.
void refuse_unfinished_write(NamedDisk& hold);

// A folder where pointer or lkdata belongs is named as a folder, before
// anything is read.
void refuse_folders_for_files(ToolContext& ctx, NamedDisk& hold);

// Whether the entries of one statement, as records, are all in the folder
// already (as often as the statement holds them): a statement appended again.
bool already_held(const std::vector<datadisk::Bytes>& held, const std::vector<datadisk::Bytes>& statement);

// Writes the checkbook files as one batch. A write cut short after the batch
// was committed is completed at once where it can be, and otherwise said to
// be kept in the journal for the next use; one cut short before says that
// nothing was written, as the folder then shows. Either way the error names
// the folder.
void write_checkbook_said(NamedDisk& hold, const std::vector<datadisk::Bytes>& records);

}  // namespace pwtool
