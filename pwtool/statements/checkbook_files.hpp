#pragma once
#include <string>
#include <vector>

#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"

namespace pwtool {

// The `lkdata` records 1 to N that `pointer` counts in a drive's folder,
// as they stand: a batch cut short there is left to the writers, which
// complete it under the disk's lock. None when the folder holds neither
// file; refuses files that disagree.
std::vector<datadisk::Bytes> read_checkbook_records(datadisk::DataDisk& disk);

// Whether pointer or lkdata is there at all.
bool holds_checkbook_files(datadisk::DataDisk& disk);

// Refuses more entries than the count in `pointer` holds.
void require_countable(std::size_t entries);

// Replaces `pointer` and `lkdata` by `records` in one batch, so that the
// count always agrees with the entries.
void write_checkbook_files(datadisk::DataDisk& disk, const std::vector<datadisk::Bytes>& records);

}  // namespace pwtool
