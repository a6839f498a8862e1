#include "datadisk/openers.hpp"

#include "datadisk/file_names.hpp"

namespace datadisk {

RecordFile open_year_file(DataDisk& disk, bool existence_test, int reference) {
  if (existence_test) disk.require_file(file::year, reference);
  return RecordFile(disk, file::year, year_length);
}

RecordFile open_item_names(DataDisk& disk) { return RecordFile(disk, file::item_names, item_name_length); }

RecordFile open_subaccount_names(DataDisk& disk) {
  return RecordFile(disk, file::subaccount_names, subaccount_name_length);
}

RecordFile open_item_amounts(DataDisk& disk) {
  return RecordFile(disk, file::item_amounts, item_record_length);
}

RecordFile open_subaccount_amounts(DataDisk& disk) {
  return RecordFile(disk, file::subaccount_amounts, amount_record_length);
}

RecordFile open_checkbook_pointer(DataDisk& disk) {
  return RecordFile(disk, file::checkbook_pointer, pointer_record_length);
}

RecordFile open_checkbook_entries(DataDisk& disk, int reference) {
  disk.require_file(file::checkbook_entries, reference);
  return RecordFile(disk, file::checkbook_entries, entry_record_length);
}

}  // namespace datadisk
