#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datadisk/batch.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_ops.hpp"

namespace datadisk {

// One drive's folder as a disk of record files. Reading never creates or
// changes a file; every write goes through an atomic batch.
class DataDisk {
 public:
  DataDisk(FileOps& ops, std::string folder, int lock_wait_ms = 3000)
      : ops_(ops), folder_(std::move(folder)), lock_wait_ms_(lock_wait_ms) {}

  const std::string& folder() const { return folder_; }
  std::string path(const std::string& file) const;

  // Error 71 when the drive's folder is missing.
  void require_drive(int reference);
  // The existence test: error 71 for a missing folder, 53 for a missing file.
  void require_file(const std::string& file, int reference);
  // Record `record` (from 1) whole, or empty when the file is missing or
  // does not hold the whole record.
  std::optional<std::vector<std::uint8_t>> read_record(const std::string& file, int record_length, int record,
                                                       int reference);
  // The whole file; empty when it is missing.
  std::optional<std::vector<std::uint8_t>> read_file(const std::string& file, int reference);

  // Lands the batch whole or not at all, durably, under the disk's lock.
  void commit(const Batch& batch, int reference);
  // Completes or drops a batch that a kill left behind. Writes nothing
  // when there is no journal.
  void recover(int reference);

 private:
  class Lock;
  void recover_locked(int reference);
  // A descriptor, or -ENOENT for a missing file; errors otherwise.
  int open_for_reading(const std::string& file, int reference);
  // The rest of an open file, which it closes.
  std::vector<std::uint8_t> read_whole(int fd, int reference);
  void apply(const Batch& batch, int reference);
  [[noreturn]] void fail(int os_error, Access access, int reference);
  FileOps& ops_;
  std::string folder_;
  int lock_wait_ms_;
};

}  // namespace datadisk
