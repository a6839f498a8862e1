#pragma once
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

// A data disk named on the command line, for the length of one command. A
// reader reads it without a lock; a writer takes the lock (the one place that
// does), holds it until the command ends, and runs every batch and recovery
// of the command under it.
class NamedDisk {
 public:
  // `word` is a drive letter or a folder; a bad --drive, a missing folder or
  // one that cannot be read is a ToolError.
  NamedDisk(ToolContext& ctx, const std::string& word);
  NamedDisk(const NamedDisk&) = delete;
  NamedDisk& operator=(const NamedDisk&) = delete;

  // The disk's lock for the whole command; a disk another program holds is
  // a ToolError at once, without waiting.
  void take_lock();

  datadisk::DataDisk& disk() { return disk_; }
  const std::string& folder() const { return folder_; }
  // How messages name the disk: as it was typed.
  const std::string& name() const { return word_; }

  void commit(const datadisk::Batch& batch, int reference) { disk_.commit(batch, reference); }
  void recover(int reference) { disk_.recover(reference); }

 private:
  std::string word_;
  std::string folder_;
  datadisk::DataDisk disk_;
};

}  // namespace pwtool
