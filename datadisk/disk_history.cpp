#include "datadisk/disk_history.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "datadisk/file_names.hpp"

namespace datadisk {

namespace {

using Bytes = std::vector<std::uint8_t>;

bool short_of_space(int r) { return r == -ENOSPC || r == -EDQUOT || r == -EFBIG; }

// The newest entries from `first` on, then `entry`, as a whole file.
Bytes rewritten(const Bytes& old, const std::vector<HistoryEntry>& entries, std::size_t first, const Bytes& entry) {
  Bytes out = history_header();
  if (first < entries.size())
    out.insert(out.end(), old.begin() + entries[first].start, old.begin() + entries.back().end);
  out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

// The first of the newest entries that fit, with `entry`, in `room` bytes;
// entries.size() + 1 when `entry` alone does not.
std::size_t first_fitting(const std::vector<HistoryEntry>& entries, const Bytes& entry, long long room) {
  long long size = static_cast<long long>(history_header().size() + entry.size());
  if (size > room) return entries.size() + 1;
  std::size_t first = entries.size();
  while (first > 0 && size + entries[first - 1].end - entries[first - 1].start <= room) {
    size += entries[first - 1].end - entries[first - 1].start;
    --first;
  }
  return first;
}

}  // namespace

HistoryRead DiskHistory::read(int reference) {
  std::optional<Bytes> bytes = disk_.read_file(file::history, reference);
  if (!bytes) return HistoryRead{};
  HistoryRead read = decode_history(*bytes);
  if (!read.entries.empty() && match(read.entries.back(), reference) == Match::Found) read.entries.pop_back();
  return read;
}

DiskHistory::Match DiskHistory::match(const HistoryEntry& entry, int reference) {
  bool written = true;
  bool found = true;
  for (const FileChange& change : entry.files) {
    std::optional<Bytes> bytes = disk_.read_file(change.file, reference);
    if (!bytes) return Match::Other;
    written = written && digest_of(change, *bytes) == change.digest_after;
    found = found && is_before(change, *bytes);
  }
  return written ? Match::Written : found ? Match::Found : Match::Other;
}

std::optional<std::vector<FileChange>> DiskHistory::changes_of(const Batch& batch, int reference) {
  std::vector<FileChange> changes;
  bool changes_a_byte = false;
  for (const std::string& file : batch.files()) {
    // A change that makes a file keeps nothing: there was nothing to lose.
    std::optional<Bytes> before = disk_.read_file(file, reference);
    if (!before) return std::nullopt;
    Bytes after = after_runs(batch, file, *before);
    changes_a_byte = changes_a_byte || after != *before;
    changes.push_back(file_change(batch, file, *before, after));
  }
  // A save of what is there already (a month left as it was) is nothing to
  // undo, and would only stand between a person and the change they want.
  if (!changes_a_byte) return std::nullopt;
  return changes;
}

bool DiskHistory::on_sample_disk(const Batch& batch, const HistoryKeeping& keeping, int reference) {
  if (!keeping.sample) return false;
  std::optional<Bytes> year = disk_.read_file(file::year, reference);
  Bytes after = after_runs(batch, file::year, year.value_or(Bytes{}));
  return (year && keeping.sample(std::string(year->begin(), year->end()))) ||
         keeping.sample(std::string(after.begin(), after.end()));
}

std::uint64_t DiskHistory::record(const Batch& batch, const HistoryKeeping& keeping, int reference) {
  if (keeping.program.empty() || batch.empty() || on_sample_disk(batch, keeping, reference)) return 0;
  std::optional<std::vector<FileChange>> changes = changes_of(batch, reference);
  if (!changes) return 0;
  FileOps& ops = *disk_.ops_;
  int folder = disk_.folder_fd(reference);
  disk_.forget(file::history);
  int fd = ops.open(folder, file::history, disk_.open_flags(O_RDWR | O_CREAT));
  if (short_of_space(fd)) {
    ops.unlink(folder, file::history);  // an older entry would no longer match the disk
    return 0;
  }
  if (fd < 0) disk_.fail(-fd, Access::Write, reference, file::history, "nothing was written");
  OpenFile file(ops, fd);
  long long size = ops.size(fd);
  Bytes old(static_cast<std::size_t>(std::max(size, 0LL)));
  long long got = size < 0 ? size : pread_all(ops, fd, old.data(), old.size(), 0);
  if (got < 0) disk_.fail(static_cast<int>(-got), Access::Read, reference, file::history);
  old.resize(static_cast<std::size_t>(got));
  std::vector<HistoryEntry> entries = decode_history(old).entries;
  // An entry whose change never landed gives its place to this one.
  if (!entries.empty() && match(entries.back(), reference) == Match::Found) entries.pop_back();

  HistoryEntry entry;
  entry.number = entries.empty() ? 1 : entries.back().number + 1;
  entry.time = static_cast<std::int64_t>(std::time(nullptr));
  entry.program = keeping.program;
  entry.note = batch.note();
  if (entry.note.what.empty()) entry.note.what = "change";
  entry.files = std::move(*changes);
  Bytes frame = encode_history_entry(entry);

  // Appended where the last whole entry ends, or the newest entries that fit
  // in half the limit written anew.
  long long at = entries.empty() ? 0 : entries.back().end;
  Bytes content = at == 0 ? rewritten(old, {}, 0, frame) : frame;
  if (at + static_cast<long long>(content.size()) > history_limit) {
    std::size_t first = first_fitting(entries, frame, history_limit / 2);
    content = rewritten(old, entries, std::min(first, entries.size()), frame);
    at = 0;
  }
  auto write = [&] {
    int r = pwrite_all(ops, fd, content.data(), content.size(), at);
    long long end = at + static_cast<long long>(content.size());
    if (r == 0 && end < static_cast<long long>(old.size())) r = ops.ftruncate(fd, end);
    return r;
  };
  int r = write();
  if (short_of_space(r)) {
    // Short of space: the newest entries that fit where the file stands.
    std::size_t first = first_fitting(entries, frame, static_cast<long long>(old.size()));
    if (first <= entries.size()) {
      content = rewritten(old, entries, first, frame);
      at = 0;
      r = write();
    }
  }
  if (r == 0) r = ops.fsync(fd);
  int closed = file.close();
  if (r == 0) r = closed;
  if (r == 0) return entry.number;
  if (short_of_space(r) || at == 0) {  // a file written anew is no longer whole
    // The history goes rather than the change; the journal's folder fsync
    // makes that durable with the change.
    ops.unlink(folder, file::history);
    if (short_of_space(r)) return 0;
  } else if (int again = ops.open(folder, file::history, disk_.open_flags(O_WRONLY)); again >= 0) {
    // What the failed write may have left past the last whole entry goes.
    ops.ftruncate(again, at);
    ops.close(again);
  }
  disk_.fail(-r, Access::Write, reference, file::history, "nothing was written");
}

void DiskHistory::clear(int reference) {
  FileOps& ops = *disk_.ops_;
  int folder = disk_.folder_fd(reference);
  disk_.forget(file::history);
  int r = ops.unlink(folder, file::history);
  if (r == -ENOENT) return;
  if (r == 0) r = ops.fsync_folder(folder);
  if (r != 0) disk_.fail(-r, Access::Write, reference, file::history);
}

void DiskHistory::give_way() {
  disk_.forget(file::history);
  disk_.ops_->unlink(disk_.folder_fd(0), file::history);
}

void DiskHistory::keep_only(const std::vector<HistoryEntry>& entries, int reference) {
  FileOps& ops = *disk_.ops_;
  int folder = disk_.folder_fd(reference);
  disk_.forget(file::history);
  Bytes content = history_header();
  for (const HistoryEntry& e : entries) {
    Bytes frame = encode_history_entry(e);
    content.insert(content.end(), frame.begin(), frame.end());
  }
  // Rewritten in place: readers are told, as for a batch.
  disk_.mark_started({file::history}, reference, "nothing was written");
  int fd = ops.open(folder, file::history, disk_.open_flags(O_WRONLY));
  int r = fd < 0 ? fd : pwrite_all(ops, fd, content.data(), content.size(), 0);
  if (r == 0) r = ops.ftruncate(fd, static_cast<long long>(content.size()));
  if (r == 0) r = ops.fsync(fd);
  if (fd >= 0) {
    int closed = ops.close(fd);
    if (r == 0) r = closed;
  }
  disk_.mark_finished();
  if (r != 0) disk_.fail(-r, Access::Write, reference, file::history);
}

}  // namespace datadisk
