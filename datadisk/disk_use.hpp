#pragma once
#include <optional>
#include <string>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_ops.hpp"

namespace datadisk {

// The data disk a program is using, held from the moment it starts to use
// it until it stops, so that no other program changes the disk meanwhile.
class DiskUse {
 public:
  explicit DiskUse(FileOps& ops) : ops_(ops) {}
  // Every disk it uses keeps the history of its changes.
  void keep_history(HistoryKeeping keeping) { keeping_ = std::move(keeping); }
  // Starts a use of the disk in `folder`: 71 when the folder is missing, 68
  // at once while another program holds it.
  void begin(const std::string& folder, int reference) {
    end();
    DataDisk disk(ops_, folder);
    disk.keep_history(keeping_);
    disk.hold(reference);
    disk_ = disk;
  }
  void end() {
    if (disk_) disk_->release();
    disk_.reset();
  }
  // The disk in use; without one, the disk in `folder`, not held.
  DataDisk disk(const std::string& folder) const {
    if (disk_) return *disk_;
    DataDisk disk(ops_, folder);
    disk.keep_history(keeping_);
    return disk;
  }

 private:
  FileOps& ops_;
  HistoryKeeping keeping_;
  std::optional<DataDisk> disk_;
};

// One use of a disk for the time of a scope.
class ScopedDiskUse {
 public:
  ScopedDiskUse(DiskUse& use, const std::string& folder, int reference) : use_(use) {
    use_.begin(folder, reference);
  }
  ~ScopedDiskUse() { use_.end(); }
  ScopedDiskUse(const ScopedDiskUse&) = delete;
  ScopedDiskUse& operator=(const ScopedDiskUse&) = delete;

 private:
  DiskUse& use_;
};

}  // namespace datadisk
