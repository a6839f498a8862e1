#pragma once
#include <optional>
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/records.hpp"

namespace datadisk {

// One file of a disk opened for records of one length. The file is opened
// at its first use, and its records (as many as its layout holds) are read
// in one call at the first record asked for; the rest come from memory. In a
// read scope the file is read once for all its RecordFiles.
class RecordFile {
 public:
  RecordFile(DataDisk disk, std::string name, int record_length, int records)
      : disk_(std::move(disk)), name_(std::move(name)), length_(record_length), records_(records) {}
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile& operator=(RecordFile&&) = delete;

  // The existence test, now: 71 for a missing folder, 53 for a missing file.
  void require(int reference);
  // Record n whole, or empty past the end of the file or when it is missing.
  std::optional<Bytes> read_record(int n, int reference);
  void write_record(Batch& batch, int n, const Bytes& bytes) const { batch.write(name_, length_, n, bytes); }
  const std::string& name() const { return name_; }

 private:
  enum class Opened { Not, Missing, Yes };
  void open(int reference);
  long long span() const { return static_cast<long long>(records_) * length_; }
  DataDisk disk_;
  std::string name_;
  int length_;
  int records_;
  Opened opened_ = Opened::Not;
  int fd_ = -1;
  std::optional<DataDisk::FileStart> start_;  // what was read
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
