#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datadisk/batch.hpp"
#include "datadisk/batch_sequence.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_ops.hpp"

namespace datadisk {

// How a program keeps the history of the disks it changes: by its name, and
// never on a sample disk (a year text it names).
struct HistoryKeeping {
  std::string program;  // none: no history
  bool (*sample)(const std::string& year_text) = nullptr;
};

// One drive's folder as a disk of record files. Reading never creates or
// changes a file; every write goes through an atomic batch. Files are
// named relative to the open folder and must be regular files: a link, a
// FIFO or a device where a data file should be is "Device I/O Error".
// Copies share the open folder and its hold.
class DataDisk {
 public:
  // The program disk's own files may be links to the installed ones.
  enum class Links { Refused, Followed };
  DataDisk(FileOps& ops, std::string folder, Links links = Links::Refused);

  const std::string& folder() const { return folder_; }
  std::string path(const std::string& file) const;

  // Holds the disk for this program until `release` or the last copy goes:
  // 71 when the folder is missing, 68 at once while another program holds
  // it. Every batch, recovery and folder fsync then shares its descriptor.
  void hold(int reference);
  void release();
  bool held() const;

  // For readers without the hold: who holds the disk ("" when nobody does or
  // the system does not tell), a file as it stands (links not followed), and
  // a wait of up to `milliseconds` for a file to go (whether it went).
  std::string holder(int reference);
  FileStatus file_status(const std::string& file, int reference);
  bool wait_until_gone(const std::string& file, int milliseconds, int reference);
  // The batch sequence as it stands, and a short pause between two looks.
  SequenceReading sequence(int reference);
  void pause(int milliseconds) { ops_->pause(milliseconds); }
  // The files looked at so far in the read scope, and whether each was there.
  std::map<std::string, bool> names_read() const;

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

  // For a reader that keeps a file open: a descriptor, or -ENOENT for a
  // missing file of an existing folder; errors otherwise.
  int open_for_reading(const std::string& file, int reference);
  // Record `record` of the open file `fd`, as `read_record` gives it.
  std::optional<std::vector<std::uint8_t>> read_record_at(int fd, int record_length, int record,
                                                          int reference);
  void close(int fd) { ops_->close(fd); }

  // A file's first bytes as read at once: none for a missing file; all of
  // the file when `whole`.
  struct FileStart {
    std::optional<std::vector<std::uint8_t>> bytes;
    bool whole = true;
  };
  static constexpr long long all_of_it = std::numeric_limits<long long>::max();
  // What the read scope already holds of `file`, when it covers `length` bytes.
  std::optional<FileStart> read_before(const std::string& file, long long length) const;
  // Up to `limit` bytes of `file`, open as `fd`, from its start in one read;
  // the read scope keeps them.
  FileStart read_start(int fd, const std::string& file, long long limit, int reference);
  // The read scope learns that `file` is missing.
  void note_missing(const std::string& file);
  // The read scope learns that `file` was looked at.
  void note_read(const std::string& file, bool found);

  // Every batch from here on keeps its history beside the disk's files.
  void keep_history(HistoryKeeping keeping);
  // The history entry that this disk's last batch made, 0 when it made none.
  std::uint64_t last_history_entry() const;

  // Lands the batch whole or not at all, durably, under the disk's hold.
  void commit(const Batch& batch, int reference);
  // Completes or drops a batch that a kill left behind. Writes nothing
  // when there is no journal.
  void recover(int reference);

 private:
  friend class ReadScope;
  friend class DiskHistory;
  struct State;
  // A batch that landed, as the read scope's copies see it.
  void absorb(const Batch& batch);
  // The read scope no longer knows `file`.
  void forget(const std::string& file);
  // A batch, or its refusal, before anything is written: every file it
  // names must be a regular file of one link, or missing.
  void check_targets(const Batch& batch, int reference, const char* outcome);
  int folder_fd(int reference);
  // `stale_mark_too`: put right a batch mark that a kill left behind; a
  // commit leaves that to its own mark, which steps past it.
  void recover_held(int reference, bool stale_mark_too = true);
  // Writes the journal and makes it and its name durable: 0 or -errno.
  // The batch sequence's marks around a batch's changes in place.
  void mark_started(const Batch& batch, int reference, const char* outcome);
  void mark_started(const std::vector<std::string>& files, int reference, const char* outcome);
  void mark_finished();
  // After a batch that failed before its commit point.
  void unmark();
  int write_journal(const std::vector<std::uint8_t>& journal, int flags, bool& opened);
  // A batch's journal where none is, or none at all: 0 or -errno, and
  // whether a failed one is `left` behind.
  int write_new_journal(const std::vector<std::uint8_t>& journal, bool& left);
  void apply(const Batch& batch, int reference);
  void remove_journal(int reference);
  int open_flags(int flags) const;
  // `outcome` ends the message for a `file` that is not a regular file.
  [[noreturn]] void fail(int os_error, Access access, int reference, const std::string& file = "",
                         const char* outcome = "it was not used");
  FileOps* ops_;
  std::string folder_;
  Links links_;
  std::shared_ptr<State> state_;
};

// While a scope lives, each file of the disk is read from it at most once
// (a load, a report, a check): later reads take the copy, and the disk's own
// batches update it. Scopes nest; the outermost one drops the copies.
class ReadScope {
 public:
  explicit ReadScope(DataDisk disk);
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  DataDisk disk_;
};

}  // namespace datadisk
