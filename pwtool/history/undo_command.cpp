/*
 * Takes changes back, or makes them again, from what the disk's history keeps. Undo and redo share
 * one path: prepare reads the history, picks the steps, fills in the note and plans the batch. A
 * dry run prints that plan as a reader, while a real run takes the lock, recovers, and only then
 * prepares and commits. The note goes with the batch, and undo_state later uses such notes to pair
 * a revert with the entries it reverted.
 */
#include "pwtool/history/undo_command.hpp"

#include <memory>
#include <optional>

#include "budget/name_tables.hpp"
#include "datadisk/disk_history.hpp"
#include "pwtool/disk/named_disk.hpp"
#include "pwtool/disk/steady_read.hpp"
#include "pwtool/disk/writer_failure.hpp"
#include "pwtool/history/change_words.hpp"
#include "pwtool/history/undo_state.hpp"

namespace pwtool {

namespace {

constexpr int ref_undo = 9800;

struct RevertOptions {
  std::string disk;
  // Empty when --to is not given, and so for redo, which does not offer the option.
  std::optional<std::uint64_t> to;
  bool dry_run = false;
};

// An undo or a redo, ready to commit.
struct Revert {
  datadisk::ChangeNote note;
  std::string named;  // "change 41 (month 3 budget saved)"
  RevertPlan plan;
};

// Returns the steps newest first, the order plan_revert needs. With done steps for changes 1, 2
// and 3, no `to` gives the step of 3 alone, and `to` 2 gives the steps of 3 and 2.
std::vector<UndoStep> undo_steps(const UndoState& state, const std::vector<datadisk::HistoryEntry>& entries,
                                 std::optional<std::uint64_t> to, const std::string& name) {
  if (state.done.empty())
    throw ToolError{name + ": nothing to undo (pwtool history " + name + " lists the changes it keeps)"};
  if (!to) return {state.done.back()};
  std::vector<UndoStep> steps;
  for (auto step = state.done.rbegin(); step != state.done.rend(); ++step) {
    steps.push_back(*step);
    // A step is taken whole. If one redo made changes 41 and 40 again, asking for 41 takes back 40
    // as well.
    if (std::find(step->changes.begin(), step->changes.end(), *to) != step->changes.end()) return steps;
  }
  // Past the loop the number is in no step that undo can take, and what follows picks the reason
  // to give: undone already, held by the history but not open to undo, or not in the history.
  for (const UndoStep& step : state.undone)
    if (std::find(step.changes.begin(), step.changes.end(), *to) != step.changes.end())
      throw ToolError{name + ": change " + std::to_string(*to) + " is undone already"};
  bool kept = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.number == *to; });
  throw ToolError{name + ": change " + std::to_string(*to) +
                  (kept ? " is no change that undo can take back (an undo or redo is taken back by redo or undo)"
                        : " is not in the history (pwtool history " + name + " lists the changes it keeps)")};
}

// Plans against the disk as it stands at the call, so the result holds good for as long as nobody
// else writes. That is why run_revert calls it under the lock.
Revert prepare(NamedDisk& hold, const RevertOptions& o, bool redo) {
  datadisk::DiskHistory history(hold.disk());
  std::vector<datadisk::HistoryEntry> entries = history.read(ref_undo).entries;
  UndoState state = undo_state(entries);
  std::vector<UndoStep> steps;
  if (redo) {
    if (state.undone.empty()) throw ToolError{hold.name() + ": nothing to redo"};
    // One step may carry several changes: what undo --to took back as one, redo makes again as
    // one.
    steps = {state.undone.back()};
  } else {
    steps = undo_steps(state, entries, o.to, hold.name());
  }
  Revert r;
  r.note.kind = redo ? datadisk::ChangeNote::Kind::Redo : datadisk::ChangeNote::Kind::Undo;
  // `changes` names the changes a user knows, `reverts` the entries whose writes are turned back.
  // After change 1, undo 2 and redo 3, another undo has changes {1} but reverts {3}.
  for (const UndoStep& step : steps) {
    r.note.changes.insert(r.note.changes.end(), step.changes.begin(), step.changes.end());
    r.note.reverts.push_back(step.entry);
  }
  r.note.what = std::string(redo ? "redo" : "undo") + " of " + changes_text(r.note.changes);
  r.named = std::string(r.note.changes.size() > 1 ? "changes " : "change ") + changes_text(r.note.changes);
  if (r.note.changes.size() == 1)
    if (std::string what = what_of(entries, r.note.changes.front()); !what.empty()) r.named += " (" + what + ")";
  // Throws when the disk no longer holds what a step wrote, before anything has been committed.
  r.plan = plan_revert(hold.disk(), entries, steps, hold.name(), redo ? "nothing redone" : "nothing undone");
  return r;
}

// Builds the whole text instead of printing as it goes, so output appears once read_steadily has
// returned a result.
std::string dry_run_text(NamedDisk& hold, const RevertOptions& o, bool redo) {
  Revert r = prepare(hold, o, redo);
  budget::NameTables names;
  budget::load_names(hold.disk(), names, ref_undo, ref_undo);
  std::string text;
  for (const std::string& line : change_lines(r.plan.now, r.plan.after, names)) text += line + "\n";
  text += "dry run: " + r.note.what + (redo ? " would make " + r.named + " again"
                                            : " would put the disk back as it was before " + r.named) +
          "; nothing written\n";
  return text;
}

void run_revert(ToolContext& ctx, const RevertOptions& o, bool redo) {
  NamedDisk hold(ctx, o.disk);
  if (o.dry_run) {
    // A reader, like every dry run.
    ctx.out << read_steadily(hold, [&] { return dry_run_text(hold, o, redo); });
    return;
  }
  // Declared outside the lambda because the closing message needs r.named after the commit.
  Revert r;
  writing_to(hold, [&] {
    // The order matters: the lock keeps other writers out between the check and the commit, and
    // recovery comes before prepare so that the plan is made on the files as recovery leaves them.
    hold.take_lock();
    hold.recover(ref_undo);
    r = prepare(hold, o, redo);
    // The note must be attached before the commit; without its kind and its lists, a later replay
    // could not tell this batch from an ordinary change.
    r.plan.batch.describe(r.note);
    commit_said(ctx, hold, r.plan.batch, ref_undo);
  });
  if (redo)
    ctx.out << o.disk << ": " << r.named << " made again; pwtool undo " << o.disk << " takes it back\n";
  else
    ctx.out << o.disk << ": " << r.named << " undone, the disk is as it was before; pwtool redo " << o.disk
            << " makes it again\n";
}

void add_revert(CLI::App& app, ToolContext& ctx, int& status, bool redo) {
  auto o = std::make_shared<RevertOptions>();
  CLI::App* sub = redo ? app.add_subcommand("redo", "Make again the change most recently undone")
                       : app.add_subcommand("undo", "Put the disk back as it was before its newest change");
  sub->add_option("disk", o->disk, "a drive letter A to D, or a folder")->required()->type_name("DISK");
  if (!redo)
    sub->add_option("--to", o->to, "undo every change from the newest back to change N, as one")->type_name("N");
  sub->add_flag("--dry-run", o->dry_run, "show what would change, one line an item, and write nothing");
  sub->callback([&ctx, &status, o, redo] {
    run_revert(ctx, *o, redo);
    status = 0;
  });
}

}  // namespace

void add_undo_command(CLI::App& app, ToolContext& ctx, int& status) { add_revert(app, ctx, status, false); }
void add_redo_command(CLI::App& app, ToolContext& ctx, int& status) { add_revert(app, ctx, status, true); }

}  // namespace pwtool
