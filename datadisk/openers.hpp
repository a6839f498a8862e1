#pragma once
#include <optional>
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"

namespace datadisk {

// One file of a disk opened for records of one length.
class RecordFile {
 public:
  RecordFile(DataDisk disk, std::string name, int record_length)
      : disk_(std::move(disk)), name_(std::move(name)), length_(record_length) {}
  // Record n whole, or empty past the end of the file or when it is missing.
  std::optional<Bytes> read_record(int n, int reference) {
    return disk_.read_record(name_, length_, n, reference);
  }
  void write_record(Batch& batch, int n, const Bytes& bytes) const { batch.write(name_, length_, n, bytes); }
  const std::string& name() const { return name_; }

 private:
  DataDisk disk_;
  std::string name_;
  int length_;
};

// `existence_test`: a missing file is "File Not Found" instead of empty.
RecordFile open_year_file(DataDisk& disk, bool existence_test, int reference);
RecordFile open_item_names(DataDisk& disk);
RecordFile open_subaccount_names(DataDisk& disk);
RecordFile open_item_amounts(DataDisk& disk);
RecordFile open_subaccount_amounts(DataDisk& disk);
RecordFile open_checkbook_pointer(DataDisk& disk);
// With the existence test.
RecordFile open_checkbook_entries(DataDisk& disk, int reference);

}  // namespace datadisk
