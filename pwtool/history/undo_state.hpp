#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/history_file.hpp"
#include "datadisk/records.hpp"

namespace pwtool {

// One thing undo or redo can take back: the history entry whose writes it
// reverts, and the changes (by number) that entry made or made again.
struct UndoStep {
  std::uint64_t entry = 0;
  std::vector<std::uint64_t> changes;
};

// As in an editor: the steps undo takes, newest last, and the steps redo
// takes, most recently undone last. An ordinary change ends the way forward.
struct UndoState {
  std::vector<UndoStep> done;
  std::vector<UndoStep> undone;
};
UndoState undo_state(const std::vector<datadisk::HistoryEntry>& entries);

// "41", "41 and 40", "41, 40 and 39".
std::string changes_text(const std::vector<std::uint64_t>& changes);
// What change `number` was ("month 3 budget saved"), or "" when the history
// no longer reaches it.
std::string what_of(const std::vector<datadisk::HistoryEntry>& entries, std::uint64_t number);

// The batch that reverts `steps` in turn (newest first), checked against the
// disk as it stands, with the files it touches as they are and as they
// would be.
struct RevertPlan {
  datadisk::Batch batch;
  std::map<std::string, datadisk::Bytes> now;
  std::map<std::string, datadisk::Bytes> after;
};
// A step whose entry's writes the disk no longer holds is refused naming
// its change; `outcome` ends the refusal ("nothing undone").
RevertPlan plan_revert(datadisk::DataDisk& disk, const std::vector<datadisk::HistoryEntry>& entries,
                       const std::vector<UndoStep>& steps, const std::string& disk_name, const std::string& outcome);

}  // namespace pwtool
