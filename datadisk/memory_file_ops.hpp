#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"

namespace datadisk {

// Files in memory with a crash model: a file's bytes are durable only after
// fsync of the file, a name only after fsync of its folder. `crash` drops
// everything that was not durable.
class MemoryFileOps : public FileOps {
 public:
  void add_folder(const std::string& folder) { folders_.insert(folder); }
  void set_read_only(bool read_only) { read_only_ = read_only; }
  // Change times that never move, as on a file system that keeps them to the
  // second and a save within that second.
  void set_still_times(bool still) { still_times_ = still; }
  void crash();

  // Current contents, or nullptr when the name does not exist.
  const std::vector<std::uint8_t>* contents(const std::string& path) const;
  void put(const std::string& path, std::vector<std::uint8_t> bytes);  // durable at once
  // A symbolic link at `path` to the file `target`, durable at once.
  void put_link(const std::string& path, const std::string& target) { links_[path] = target; }
  // A second name `path` for the file `existing` (a hard link).
  void put_hard_link(const std::string& path, const std::string& existing);
  // What happens while a reader waits for a name to go or pauses (another
  // program finishing its save); without it the wait times out at once.
  void when_waiting(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }
  // A FIFO, a device or a socket at `path`.
  void put_special(const std::string& path) { specials_.insert(path); }
  // Regular files only.
  std::vector<std::string> names() const;

  int open_folder(const std::string& folder) override;
  int open(int folder_fd, const std::string& name, int flags) override;
  long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) override;
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override;
  int fsync(int fd) override;
  int ftruncate(int fd, long long size) override;
  long long size(int fd) override;
  int close(int fd) override;
  int unlink(int folder_fd, const std::string& name) override;
  int fsync_folder(int folder_fd) override;
  int folder_status(const std::string& folder) override;
  int try_lock(int folder_fd) override;
  std::string lock_holder(int folder_fd) override;
  int file_status(int folder_fd, const std::string& name, FileStatus& status) override;
  int wait_until_gone(int folder_fd, const std::string& name, int milliseconds) override;
  int pause(int milliseconds) override;

 private:
  // The folder open as `fd`, or nullptr.
  const std::string* folder_of(int fd) const;
  struct Inode {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> durable;
    unsigned long long number = 0;
    long long changes = 0;  // stands in for the change time
  };
  std::shared_ptr<Inode> new_inode();
  long long links_of(const std::shared_ptr<Inode>& inode) const;
  struct Open {
    std::shared_ptr<Inode> inode;
    bool writable;
  };
  std::set<std::string> folders_;
  std::map<std::string, std::shared_ptr<Inode>> names_;
  std::map<std::string, std::shared_ptr<Inode>> durable_names_;
  std::map<int, Open> open_;
  std::map<std::string, std::string> links_;
  std::set<std::string> specials_;
  std::map<int, std::string> open_folders_;
  std::map<std::string, int> locks_;  // folder, the descriptor that holds it
  int next_fd_ = 3;
  unsigned long long next_inode_ = 1;
  bool read_only_ = false;
  bool still_times_ = false;
  std::function<void()> meanwhile_;
};

// Thrown by FaultyFileOps at the call chosen for a crash.
struct SimulatedCrash {};

// Wraps file operations to count them, and to fail one call (or every call from one on) with
// an error, or one write (or every write from one on), or to crash at a call.
class FaultyFileOps : public FileOps {
 public:
  explicit FaultyFileOps(FileOps& inner) : inner_(inner) {}
  void fail_at(int call, int os_error, bool from_then_on) {
    fail_call_ = call;
    fail_error_ = os_error;
    persistent_ = from_then_on;
  }
  // Counts the writes alone: the journal's write may land while the records' fail.
  void fail_write_at(int write, int os_error, bool from_then_on) {
    fail_write_ = write;
    write_error_ = os_error;
    writes_persistent_ = from_then_on;
  }
  void crash_at(int call) { crash_call_ = call; }
  // Runs `meanwhile` just before call `call` (another program at work).
  void before_call(int call, std::function<void()> meanwhile) {
    hook_call_ = call;
    meanwhile_ = std::move(meanwhile);
  }
  void reset() {
    calls_ = 0;
    hook_call_ = 0;
    opens_.clear();
    reads_.clear();
    fsyncs_ = 0;
    fail_call_ = 0;
    writes_ = 0;
    fail_write_ = 0;
    failures_ = 0;
    crash_call_ = 0;
  }
  int calls() const { return calls_; }
  // How many calls were failed since the last reset.
  int failures() const { return failures_; }
  // How often `name` was opened, and how many fsyncs of files and folders
  // were asked for, since the last reset.
  int opens_of(const std::string& name) const { return opens_.contains(name) ? opens_.at(name) : 0; }
  // How many reads of `name` were asked for since the last reset.
  int reads_of(const std::string& name) const { return reads_.contains(name) ? reads_.at(name) : 0; }
  int fsyncs() const { return fsyncs_; }

  int open_folder(const std::string& folder) override;
  int open(int folder_fd, const std::string& name, int flags) override;
  long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) override;
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override;
  int fsync(int fd) override;
  int ftruncate(int fd, long long size) override;
  long long size(int fd) override;
  int close(int fd) override;
  int unlink(int folder_fd, const std::string& name) override;
  int fsync_folder(int folder_fd) override;
  int folder_status(const std::string& folder) override;
  int try_lock(int folder_fd) override;
  std::string lock_holder(int folder_fd) override { return inner_.lock_holder(folder_fd); }
  int file_status(int folder_fd, const std::string& name, FileStatus& status) override;
  int wait_until_gone(int folder_fd, const std::string& name, int milliseconds) override;
  int pause(int milliseconds) override;

 private:
  // The error to give for this call, or 0 to pass it through.
  int step();
  FileOps& inner_;
  int calls_ = 0;
  int fail_call_ = 0;
  int fail_error_ = 0;
  bool persistent_ = false;
  int writes_ = 0;
  int fail_write_ = 0;
  int write_error_ = 0;
  bool writes_persistent_ = false;
  int failures_ = 0;
  int crash_call_ = 0;
  int hook_call_ = 0;
  std::function<void()> meanwhile_;
  std::map<std::string, int> opens_;
  std::map<std::string, int> reads_;
  std::map<int, std::string> open_names_;
  int fsyncs_ = 0;
};

}  // namespace datadisk
