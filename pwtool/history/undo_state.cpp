/*
 * Replays a history into the steps open to undo and to redo, and plans the batch that turns chosen
 * steps back. undo_state needs the entries oldest first, and plan_revert needs steps drawn from
 * those same entries, newest first. Planning reads the disk but writes nothing; committing the
 * batch is left to the caller.
 */
#include "pwtool/history/undo_state.hpp"

#include <algorithm>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

constexpr int ref_undo_plan = 9810;

using datadisk::ChangeNote;
using datadisk::HistoryEntry;

bool names(const std::vector<std::uint64_t>& numbers, std::uint64_t n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// The pointer leads into `entries` and is good while that vector is left alone; null when the
// number is not there.
const HistoryEntry* find_entry(const std::vector<HistoryEntry>& entries, std::uint64_t number) {
  for (const HistoryEntry& e : entries)
    if (e.number == number) return &e;
  return nullptr;
}

}  // namespace

// Change 1, change 2 and undo 3 of change 2 leave step 1 in `done` and step 3, carrying change 2,
// in `undone`. A redo 4 then drops step 3 and adds step 4, again carrying change 2, to `done`.
UndoState undo_state(const std::vector<HistoryEntry>& entries) {
  UndoState state;
  for (const HistoryEntry& e : entries) {
    switch (e.note.kind) {
      case ChangeNote::Kind::Change:
        state.done.push_back({e.number, {e.number}});
        state.undone.clear();
        break;
      // One undo may revert several steps, so the loop pops for as long as the newest step is
      // named in its note.
      case ChangeNote::Kind::Undo:
        while (!state.done.empty() && names(e.note.reverts, state.done.back().entry)) state.done.pop_back();
        state.undone.push_back({e.number, e.note.changes});
        break;
      case ChangeNote::Kind::Redo:
        if (!state.undone.empty() && names(e.note.reverts, state.undone.back().entry)) state.undone.pop_back();
        // The step takes the redo's own number, because a later undo has to turn back the redo's
        // writes, not those of the first entry.
        state.done.push_back({e.number, e.note.changes});
        break;
    }
  }
  return state;
}

std::string changes_text(const std::vector<std::uint64_t>& changes) {
  std::string text;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (i > 0) text += i + 1 == changes.size() ? " and " : ", ";
    text += std::to_string(changes[i]);
  }
  return text;
}

std::string what_of(const std::vector<HistoryEntry>& entries, std::uint64_t number) {
  const HistoryEntry* e = find_entry(entries, number);
  return e ? e->note.what : "";
}

RevertPlan plan_revert(datadisk::DataDisk& disk, const std::vector<HistoryEntry>& entries,
                       const std::vector<UndoStep>& steps, const std::string& disk_name,
                       const std::string& outcome) {
  RevertPlan plan;
  for (const UndoStep& step : steps) {
    const HistoryEntry* e = find_entry(entries, step.entry);
    for (const datadisk::FileChange& change : e ? e->files : std::vector<datadisk::FileChange>{}) {
      // The file is read the first time a step touches it; later steps go on from the image in
      // plan.after. A missing file gets no image and is refused just below.
      if (!plan.after.contains(change.file)) {
        std::optional<datadisk::Bytes> bytes = disk.read_file(change.file, ref_undo_plan);
        plan.now[change.file] = bytes.value_or(datadisk::Bytes{});
        if (bytes) plan.after[change.file] = *bytes;
      }
      auto image = plan.after.find(change.file);
      // The image must match the digest recorded after this entry's writes. An older step is thus
      // checked against the file as the newer reverts would leave it, not as it is on disk.
      if (image == plan.after.end() || datadisk::digest_of(change, image->second) != change.digest_after) {
        std::string what = step.changes.size() == 1 ? what_of(entries, step.changes.front()) : "";
        const bool several = step.changes.size() > 1;
        throw ToolError{disk_name + (several ? ": changes " : ": change ") + changes_text(step.changes) +
                        (what.empty() ? "" : " (" + what + ")") + (several ? " are" : " is") +
                        " not what the disk holds now: its files were changed outside the history (a "
                        "restored backup, a copy edited elsewhere); " +
                        outcome};
      }
      // A batch for this change alone moves the image back by one step. Using plan.batch here
      // would apply the earlier reverts a second time.
      datadisk::Batch one;
      datadisk::add_reverting_runs(one, change);
      image->second = datadisk::after_runs(one, change.file, std::move(image->second));
      datadisk::add_reverting_runs(plan.batch, change);
    }
  }
  return plan;
}

}  // namespace pwtool
