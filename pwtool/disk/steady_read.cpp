#include "pwtool/disk/steady_read.hpp"

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"

namespace pwtool {

namespace {

constexpr int ref_steady = 9050;
constexpr int save_wait_ms = 1000;
constexpr int pause_ms = 1;

std::string holder_of(NamedDisk& hold) {
  std::string holder = hold.disk().holder(ref_steady);
  return holder.empty() ? "another program" : holder;
}

[[noreturn]] void refuse_unfinished_save(NamedDisk& hold) {
  throw datadisk::DiskError(
      datadisk::error::device_unavailable, ref_steady,
      hold.folder() + ": a save by " + holder_of(hold) + " has not finished within a second");
}

}  // namespace

SteadyRead::Look SteadyRead::look() {
  Look look;
  look.sequence = hold_.disk().sequence(ref_steady);
  auto add = [&](const std::string& name) { look.files[name] = hold_.disk().file_status(name, ref_steady); };
  add(datadisk::file::journal);
  add(datadisk::file::history);
  for (const std::string& name : datadisk::file::data_disk_files) add(name);
  for (const std::string& name : datadisk::file::checkbook_files) add(name);
  return look;
}

bool SteadyRead::someone_holds() { return !hold_.disk().holder(ref_steady).empty(); }

void SteadyRead::count_a_try() {
  if (++tries_ < steady_read_attempts) return;
  throw datadisk::DiskError(datadisk::error::device_unavailable, ref_steady,
                            hold_.folder() + " changed each time it was read (" +
                                std::to_string(steady_read_attempts) + " times); it is in use by " +
                                holder_of(hold_));
}

void SteadyRead::start() {
  int paused = 0;
  for (;;) {
    before_ = look();
    // Without a holder nothing is saving: a journal is a save cut short,
    // which the read itself refuses, and a mark is one a kill left behind.
    if (!someone_holds()) return;
    if (before_.files[datadisk::file::journal].exists) {
      if (!hold_.disk().wait_until_gone(datadisk::file::journal, save_wait_ms, ref_steady))
        refuse_unfinished_save(hold_);
      // Saves that follow each other closely are waited out, each within the
      // second, but not for ever.
      if (++saves_waited_ >= steady_read_attempts * 10) count_a_try();
      continue;
    }
    if (!before_.sequence.in_progress()) return;
    if (paused >= save_wait_ms) refuse_unfinished_save(hold_);
    hold_.disk().pause(pause_ms);
    paused += pause_ms;
  }
}

void SteadyRead::read_ahead() {
  after_ahead_.reset();
  if (ahead_.empty()) return;
  for (const auto& name : ahead_) hold_.disk().read_file(name.first, ref_steady);
  after_ahead_ = look();
}

bool SteadyRead::settled(const std::map<std::string, bool>& names) {
  bool all_ahead = after_ahead_.has_value();
  for (const auto& name : names) all_ahead = all_ahead && ahead_.contains(name.first);
  Look after = all_ahead ? *after_ahead_ : look();
  ahead_ = names;
  bool moved = false;
  std::optional<bool> held;
  for (const auto& [name, found] : names) {
    if (moved) break;
    auto seen = after.files.find(name);
    moved = seen != after.files.end() && (before_.files[name] != seen->second || found != seen->second.exists);
    // A journal comes and goes within any batch, whatever files it writes.
    if (name == datadisk::file::journal)
      moved = moved || (found && before_.sequence.moved(after.sequence));
    else
      moved = moved || before_.sequence.moved_for(after.sequence, name);
    // A save under way, not a mark that a kill left behind.
    if (!moved && after.sequence.in_progress(name)) {
      if (!held) held = someone_holds();
      moved = *held;
    }
  }
  if (!moved) return true;
  count_a_try();
  return false;
}

}  // namespace pwtool
