#include "datadisk/data_disk.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "datadisk/batch_sequence.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/disk_history.hpp"
#include "datadisk/file_names.hpp"

namespace datadisk {

// The open folder, shared by the copies of a disk; closing it gives up the
// hold, so the hold dies with its process.
struct DataDisk::State {
  FileOps* ops;
  int fd = -1;
  bool held = false;
  int read_scopes = 0;
  HistoryKeeping history;
  std::uint64_t last_history_entry = 0;
  std::map<std::string, FileStart> copies;  // what the read scope has read
  std::map<std::string, bool> names_read;   // every file the read scope looked at, found or not
  bool sequence_created = false;            // by the batch under way
  std::string at_file;                      // what the batch under way is writing
  explicit State(FileOps* ops) : ops(ops) {}
  ~State() {
    if (fd >= 0) ops->close(fd);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
};


DataDisk::DataDisk(FileOps& ops, std::string folder, Links links)
    : ops_(&ops), folder_(std::move(folder)), links_(links), state_(std::make_shared<State>(&ops)) {}

std::string DataDisk::path(const std::string& file) const { return folder_ + "/" + file; }

int DataDisk::open_flags(int flags) const { return links_ == Links::Refused ? flags | O_NOFOLLOW : flags; }

void DataDisk::fail(int os_error, Access access, int reference, const std::string& file,
                    const char* outcome) {
  if (os_error == ENOENT || os_error == ENOTDIR || os_error == ENOMEDIUM) {
    int status = folder_.empty() ? -ENOENT : ops_->folder_status(folder_);
    throw DiskError(status != 0 ? error::disk_not_ready : error::file_not_found, reference);
  }
  std::string detail;
  if (os_error == not_regular_file && !file.empty())
    detail = path(file) + " is not a regular file (a link, FIFO, device or folder); " + outcome;
  if (os_error == several_links && !file.empty())
    detail = path(file) + " has more than one link (a hard link to a file elsewhere); " + outcome;
  throw DiskError(error_code_for(os_error, access), reference, detail);
}

int DataDisk::folder_fd(int reference) {
  if (state_->fd < 0) {
    if (folder_.empty()) throw DiskError(error::disk_not_ready, reference);
    int fd = ops_->open_folder(folder_);
    if (fd < 0) fail(-fd, Access::Read, reference);
    state_->fd = fd;
  }
  return state_->fd;
}

void DataDisk::hold(int reference) {
  if (state_->held) return;
  int fd = folder_fd(reference);
  int r = ops_->try_lock(fd);
  if (r == -EWOULDBLOCK) {
    std::string holder = ops_->lock_holder(fd);
    throw DiskError(error::device_unavailable, reference,
                    folder_ + " is in use by " + (holder.empty() ? "another program" : holder));
  }
  if (r != 0) fail(-r, Access::Read, reference);
  state_->held = true;
}

bool DataDisk::held() const { return state_->held; }

std::string DataDisk::holder(int reference) { return ops_->lock_holder(folder_fd(reference)); }

FileStatus DataDisk::file_status(const std::string& file, int reference) {
  FileStatus status;
  if (int r = ops_->file_status(folder_fd(reference), file, status); r != 0)
    fail(-r, Access::Read, reference);
  return status;
}

bool DataDisk::wait_until_gone(const std::string& file, int milliseconds, int reference) {
  return ops_->wait_until_gone(folder_fd(reference), file, milliseconds) == 0;
}

void DataDisk::release() {
  int fd = state_->fd;
  state_->fd = -1;
  state_->held = false;
  if (fd >= 0) ops_->close(fd);
}

void DataDisk::require_drive(int reference) {
  int status = folder_.empty() ? -ENOENT : ops_->folder_status(folder_);
  if (status != 0) throw DiskError(error::disk_not_ready, reference);
}

void DataDisk::require_file(const std::string& file, int reference) {
  require_drive(reference);
  int fd = ops_->open(folder_fd(reference), file, open_flags(O_RDONLY));
  note_read(file, fd != -ENOENT);
  if (fd < 0) fail(-fd, Access::Read, reference, file);
  ops_->close(fd);
}

void DataDisk::note_read(const std::string& file, bool found) {
  if (state_->read_scopes > 0) state_->names_read[file] = found;
}

std::map<std::string, bool> DataDisk::names_read() const { return state_->names_read; }

SequenceReading DataDisk::sequence(int reference) {
  SequenceReading reading;
  if (int r = read_sequence(*ops_, folder_fd(reference), reading); r != 0)
    fail(-r, Access::Read, reference, file::batch_sequence);
  return reading;
}

int DataDisk::open_for_reading(const std::string& file, int reference) {
  int fd = ops_->open(folder_fd(reference), file, open_flags(O_RDONLY));
  note_read(file, fd != -ENOENT);
  // A missing file reads as empty; a missing drive folder is an empty drive.
  if (fd == -ENOENT)
    require_drive(reference);
  else if (fd < 0)
    fail(-fd, Access::Read, reference, file);
  return fd;
}

std::optional<std::vector<std::uint8_t>> DataDisk::read_record_at(int fd, int record_length, int record,
                                                                  int reference) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(record_length));
  long long n =
      pread_all(*ops_, fd, bytes.data(), bytes.size(), static_cast<long long>(record - 1) * record_length);
  if (n < 0) fail(static_cast<int>(-n), Access::Read, reference);
  if (n < record_length) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> DataDisk::read_record(const std::string& file, int record_length,
                                                               int record, int reference) {
  int fd = open_for_reading(file, reference);
  if (fd < 0) return std::nullopt;
  OpenFile f(*ops_, fd);
  std::optional<std::vector<std::uint8_t>> bytes = read_record_at(fd, record_length, record, reference);
  f.close();  // a failed close loses nothing that was read
  return bytes;
}

std::optional<std::vector<std::uint8_t>> DataDisk::read_file(const std::string& file, int reference) {
  if (std::optional<FileStart> copy = read_before(file, all_of_it)) return copy->bytes;
  int fd = open_for_reading(file, reference);
  if (fd < 0) {
    note_missing(file);
    return std::nullopt;
  }
  OpenFile f(*ops_, fd);
  FileStart start = read_start(fd, file, all_of_it, reference);
  f.close();  // a failed close loses nothing that was read
  return start.bytes;
}

std::optional<DataDisk::FileStart> DataDisk::read_before(const std::string& file, long long length) const {
  if (state_->read_scopes == 0) return std::nullopt;
  auto it = state_->copies.find(file);
  if (it == state_->copies.end()) return std::nullopt;
  const FileStart& copy = it->second;
  if (!copy.whole && static_cast<long long>(copy.bytes->size()) < length) return std::nullopt;
  return copy;
}

DataDisk::FileStart DataDisk::read_start(int fd, const std::string& file, long long limit, int reference) {
  long long size = ops_->size(fd);
  if (size < 0) fail(static_cast<int>(-size), Access::Read, reference);
  FileStart start{std::vector<std::uint8_t>(static_cast<std::size_t>(std::min(size, limit))), size <= limit};
  long long n = pread_all(*ops_, fd, start.bytes->data(), start.bytes->size(), 0);
  if (n < 0) fail(static_cast<int>(-n), Access::Read, reference);
  // A file cut while it was read ends where the read ended.
  if (n < static_cast<long long>(start.bytes->size())) start.whole = true;
  start.bytes->resize(static_cast<std::size_t>(n));
  if (state_->read_scopes > 0) state_->copies[file] = start;
  return start;
}

void DataDisk::note_missing(const std::string& file) {
  if (state_->read_scopes > 0) state_->copies[file] = FileStart{};
}

void DataDisk::forget(const std::string& file) { state_->copies.erase(file); }

void DataDisk::absorb(const Batch& batch) {
  if (state_->read_scopes == 0) return;
  for (const Batch::Run& run : batch.runs()) {
    auto it = state_->copies.find(run.file);
    if (it == state_->copies.end()) continue;
    FileStart& copy = it->second;
    if (!copy.bytes) copy = FileStart{std::vector<std::uint8_t>(), true};
    std::vector<std::uint8_t>& bytes = *copy.bytes;
    long long end = run.size ? *run.size : run.offset + static_cast<long long>(run.bytes.size());
    // Past what was read of a longer file, the bytes in between are unknown.
    if (!copy.whole && (run.size || run.offset > static_cast<long long>(bytes.size()))) {
      state_->copies.erase(it);
      continue;
    }
    if (run.size || end > static_cast<long long>(bytes.size()))
      bytes.resize(static_cast<std::size_t>(end), 0);
    if (!run.size) std::copy(run.bytes.begin(), run.bytes.end(), bytes.begin() + run.offset);
  }
  note_missing(file::journal);
}

void DataDisk::check_targets(const Batch& batch, int reference, const char* outcome) {
  for (const std::string& name : batch.files()) {
    state_->at_file = name;
    FileStatus status;
    // Other failures show when the file itself is written.
    if (ops_->file_status(state_->fd, name, status) != 0 || !status.exists) continue;
    if (!status.regular && links_ == Links::Refused)
      fail(not_regular_file, Access::Write, reference, name, outcome);
    if (status.regular && status.links > 1 && links_ == Links::Refused)
      fail(several_links, Access::Write, reference, name, outcome);
  }
}

void DataDisk::mark_started(const Batch& batch, int reference, const char* outcome) {
  // The history's entry is written in place before the journal.
  std::vector<std::string> files = batch.files();
  if (!state_->history.program.empty()) files.insert(files.begin(), file::history);
  mark_started(files, reference, outcome);
}

void DataDisk::mark_started(const std::vector<std::string>& files, int reference, const char* outcome) {
  state_->at_file = file::batch_sequence;
  bool created = false;
  int r = mark_batch_started(*ops_, state_->fd, files, created);
  state_->sequence_created = created;
  if (r != 0) {
    unmark();  // the mark may have landed all the same
    fail(-r, Access::Write, reference, file::batch_sequence, outcome);
  }
}

void DataDisk::mark_finished() {
  // A mark that stays says "in progress" only until the next use puts it
  // right; readers tell a stale one by the free lock.
  mark_batch_finished(*ops_, state_->fd);
}

void DataDisk::unmark() {
  // A batch that wrote nothing leaves no file of its own behind.
  if (state_->sequence_created && ops_->unlink(state_->fd, file::batch_sequence) == 0) return;
  mark_finished();
}

ReadScope::ReadScope(DataDisk disk) : disk_(std::move(disk)) { ++disk_.state_->read_scopes; }

ReadScope::~ReadScope() {
  if (--disk_.state_->read_scopes == 0) {
    disk_.state_->copies.clear();
    disk_.state_->names_read.clear();
  }
}

int DataDisk::write_journal(const std::vector<std::uint8_t>& journal, int flags, bool& opened) {
  int folder = state_->fd;
  int fd = ops_->open(folder, file::journal, open_flags(flags));
  opened = fd >= 0;
  if (fd < 0) return fd;
  OpenFile f(*ops_, fd);
  int r = pwrite_all(*ops_, fd, journal.data(), journal.size(), 0);
  if (r == 0) r = ops_->fsync(fd);
  if (r == 0) r = f.close();
  if (r == 0) r = ops_->fsync_folder(folder);
  return r;
}

int DataDisk::write_new_journal(const std::vector<std::uint8_t>& journal, bool& left) {
  bool opened = false;
  // No journal is left at this point, so one that appears is not ours.
  int r = write_journal(journal, O_WRONLY | O_CREAT | O_EXCL, opened);
  left = false;
  if (r != 0 && opened) {
    // Before the commit point: the disk stays as it was.
    left = ops_->unlink(state_->fd, file::journal) != 0;
    ops_->fsync_folder(state_->fd);
  }
  return r;
}

void DataDisk::apply(const Batch& batch, int reference) {
  int folder = state_->fd;
  bool created = false;
  // Each file once: its runs and its size in one open, then one fsync.
  for (const std::string& name : batch.files()) {
    state_->at_file = name;
    int fd = ops_->open(folder, name, open_flags(O_WRONLY));
    if (fd == -ENOENT) {
      fd = ops_->open(folder, name, open_flags(O_WRONLY | O_CREAT | O_EXCL));
      created = true;
    }
    if (fd < 0) fail(-fd, Access::Write, reference, name);
    OpenFile f(*ops_, fd);
    int r = 0;
    for (const Batch::Run& run : batch.runs())
      if (r == 0 && run.file == name)
        r = run.size ? ops_->ftruncate(fd, *run.size)
                     : pwrite_all(*ops_, fd, run.bytes.data(), run.bytes.size(), run.offset);
    if (r == 0) r = ops_->fsync(fd);
    if (r == 0) r = f.close();
    if (r != 0) fail(-r, Access::Write, reference);
  }
  // New names must be durable before the journal goes.
  state_->at_file = "";
  if (created)
    if (int r = ops_->fsync_folder(folder); r != 0) fail(-r, Access::Write, reference);
}

void DataDisk::remove_journal(int reference) {
  state_->at_file = file::journal;
  if (int r = ops_->unlink(state_->fd, file::journal); r != 0) fail(-r, Access::Write, reference);
  if (int r = ops_->fsync_folder(state_->fd); r != 0) fail(-r, Access::Write, reference);
}

void DataDisk::commit(const Batch& batch, int reference) {
  if (!held()) {
    // One batch is a whole use of the disk.
    DataDisk use(*ops_, folder_, links_);
    use.state_->history = state_->history;
    use.hold(reference);
    state_->copies.clear();  // what this copy read may change
    use.commit(batch, reference);
    state_->last_history_entry = use.last_history_entry();
    use.release();
    return;
  }
  bool committed = false;
  try {
    recover_held(reference, false);
    check_targets(batch, reference, "nothing was written");
    mark_started(batch, reference, "nothing was written");
    std::uint64_t entry = 0;
    try {
      state_->last_history_entry = 0;
      state_->at_file = file::history;
      entry = DiskHistory(*this).record(batch, state_->history, reference);
      std::vector<std::uint8_t> journal = encode_journal(batch);
      bool left = false;
      state_->at_file = file::journal;
      int r = write_new_journal(journal, left);
      if (entry != 0 && !left && (r == -ENOSPC || r == -EDQUOT || r == -EFBIG)) {
        // The history's entry may have taken the room: it gives way.
        DiskHistory(*this).give_way();
        entry = 0;
        r = write_new_journal(journal, left);
      }
      if (r != 0) fail(-r, Access::Write, reference, file::journal);
    } catch (...) {
      unmark();  // before the commit point: the disk stays as it was
      throw;
    }
    state_->last_history_entry = entry;
    committed = true;
    apply(batch, reference);
    remove_journal(reference);
    mark_finished();
  } catch (const DiskError& e) {
    state_->copies.clear();  // the disk may be old, new or half-way
    throw BatchError(e, state_->at_file, committed);
  } catch (...) {
    state_->copies.clear();
    throw;
  }
  absorb(batch);
}

void DataDisk::keep_history(HistoryKeeping keeping) { state_->history = std::move(keeping); }

std::uint64_t DataDisk::last_history_entry() const { return state_->last_history_entry; }

void DataDisk::recover(int reference) {
  if (held()) {
    recover_held(reference);
    return;
  }
  // Without a journal or a mark left behind there is nothing to do and no
  // hold is needed.
  int probe = ops_->open(folder_fd(reference), file::journal, open_flags(O_RDONLY));
  if (probe >= 0) ops_->close(probe);
  SequenceReading sequence;
  if (probe == -ENOENT && (read_sequence(*ops_, state_->fd, sequence) != 0 || !sequence.in_progress())) return;
  state_->copies.clear();
  DataDisk use(*ops_, folder_, links_);
  use.hold(reference);
  use.recover_held(reference);
  use.release();
}

void DataDisk::recover_held(int reference, bool stale_mark_too) {
  // With no journal nothing is written, so a disk on read-only media can be
  // viewed.
  state_->at_file = file::journal;
  std::vector<std::uint8_t> bytes;
  if (std::optional<FileStart> copy = read_before(file::journal, all_of_it)) {
    if (!copy->bytes) return;
    bytes = std::move(*copy->bytes);
  } else {
    int fd = ops_->open(state_->fd, file::journal, open_flags(O_RDONLY));
    if (fd == -ENOENT) {
      note_missing(file::journal);
      if (stale_mark_too) mark_finished();  // a mark that a kill left behind
      return;
    }
    if (fd < 0) fail(-fd, Access::Read, reference, file::journal, "it was left unapplied");
    OpenFile f(*ops_, fd);
    bytes = std::move(*read_start(fd, file::journal, all_of_it, reference).bytes);
    f.close();  // a failed close loses nothing that was read
  }
  std::optional<Batch> batch = decode_journal(bytes);
  try {
    if (!batch) {
      // A torn or damaged journal never reached its commit point.
      if (ops_->unlink(state_->fd, file::journal) == 0) ops_->fsync_folder(state_->fd);
      state_->copies.erase(file::journal);
      mark_finished();
      return;
    }
    check_targets(*batch, reference, "the journal was left unapplied");
    mark_started(*batch, reference, "the journal was left unapplied");
    // Make the journal durable before replaying: it may have been read from
    // a cache whose first fsync failed. Same bytes in place, so a kill here
    // leaves either the old or the same journal.
    bool opened = false;
    if (int r = write_journal(bytes, O_WRONLY, opened); r != 0)
      fail(-r, Access::Write, reference, file::journal);
    apply(*batch, reference);
    remove_journal(reference);
    mark_finished();
  } catch (...) {
    state_->copies.clear();
    throw;
  }
  absorb(*batch);
}

}  // namespace datadisk
