#pragma once
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/history_file.hpp"

namespace datadisk {

// The history file beside a disk's files: every change keeps in it what it
// replaced, written durably before the change's journal, so that a change
// and its entry land together. An entry whose change never landed (a kill
// or a fault before the journal) is the newest and finds the disk as it
// found it; it is left out. The journal keeps the form every build knows.
class DiskHistory {
 public:
  explicit DiskHistory(DataDisk disk) : disk_(std::move(disk)) {}

  // Needs no hold.
  HistoryRead read(int reference);
  // What the disk holds in the places `entry` changed.
  enum class Match { Written, Found, Other };
  Match match(const HistoryEntry& entry, int reference);

  // The entry for `batch`, made durable; the disk's commit calls it before
  // the journal. A history short of space gives way, oldest first, and at
  // last goes; any other failure is the batch's, before anything changed.
  // Its number, or 0 when it keeps none.
  std::uint64_t record(const Batch& batch, const HistoryKeeping& keeping, int reference);
  // Under the hold: the history emptied, or only `entries` kept.
  void clear(int reference);
  // Gone, without a word, for a change short of space; the change's journal
  // makes that durable.
  void give_way();
  void keep_only(const std::vector<HistoryEntry>& entries, int reference);

 private:
  // The files `batch` changes as they stand, or nothing when one is missing.
  std::optional<std::vector<FileChange>> changes_of(const Batch& batch, int reference);
  bool on_sample_disk(const Batch& batch, const HistoryKeeping& keeping, int reference);
  DataDisk disk_;
};

}  // namespace datadisk
