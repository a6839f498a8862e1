#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace datadisk {

// What `open` gives for a name that is not a regular file: a symbolic link
// (when O_NOFOLLOW is asked), a FIFO, a device, a socket or a folder.
inline constexpr int not_regular_file = ELOOP;
// What `open` gives for a regular file with more than one name (a hard
// link), when O_NOFOLLOW is asked: writing it would change a file elsewhere.
inline constexpr int several_links = EMLINK;

// What a reader compares to tell whether a file moved while it read.
struct FileStatus {
  bool exists = false;
  bool regular = false;
  long long size = 0;
  long long changed_ns = 0;  // the change time
  unsigned long long inode = 0;
  long long links = 0;
  bool operator==(const FileStatus&) const = default;
};

// The narrow file interface every data-disk access goes through. Files are
// named relative to an open folder, so nothing is reached through a link
// outside it. Results are >= 0 on success and -errno on failure; nothing
// throws.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // A drive's folder, through a link when the folder is one: a descriptor.
  virtual int open_folder(const std::string& folder) = 0;
  // `name` in the open folder. Never blocks; only a regular file opens,
  // anything else is -not_regular_file; with O_NOFOLLOW a file of several
  // links is -several_links. Files are created with mode 0644
  // when `flags` holds O_CREAT.
  virtual int open(int folder_fd, const std::string& name, int flags) = 0;
  virtual long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) = 0;
  virtual long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) = 0;
  virtual int fsync(int fd) = 0;
  virtual int ftruncate(int fd, long long size) = 0;
  virtual long long size(int fd) = 0;
  // Closing a folder also gives up its lock.
  virtual int close(int fd) = 0;
  virtual int unlink(int folder_fd, const std::string& name) = 0;
  virtual int fsync_folder(int folder_fd) = 0;
  // 0 when the folder exists, else -errno (-ENOENT, -ENOTDIR, ...).
  virtual int folder_status(const std::string& folder) = 0;
  // An exclusive lock on an open folder without waiting: 0, or
  // -EWOULDBLOCK while another holder has it.
  virtual int try_lock(int folder_fd) = 0;
  // Who holds the folder's lock ("process 812 (pwsetup)"), "" if nobody
  // does or the system does not tell.
  virtual std::string lock_holder(int folder_fd) = 0;
  // `name` in the open folder as it stands, links not followed: 0 (with
  // `exists` false for a missing name) or -errno.
  virtual int file_status(int folder_fd, const std::string& name, FileStatus& status) = 0;
  // Blocks until `name` is gone from the open folder, for up to
  // `milliseconds`, without busy waiting: 0 once it is gone, else -ETIMEDOUT.
  virtual int wait_until_gone(int folder_fd, const std::string& name, int milliseconds) = 0;
  // A reader's short wait between two looks at a disk that moved: 0.
  virtual int pause(int milliseconds) = 0;
};

// The operating system's files.
FileOps& real_file_ops();

// Closes a descriptor on every way out; `close()` reports a failed close.
class OpenFile {
 public:
  OpenFile(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ops_.close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }
  int close() {
    int r = ops_.close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  FileOps& ops_;
  int fd_;
};

// Writes all `n` bytes, looping on short writes; 0 or -errno.
int pwrite_all(FileOps& ops, int fd, const std::uint8_t* data, std::size_t n, long long offset);
// Reads up to `n` bytes, looping on short reads; the count or -errno.
long long pread_all(FileOps& ops, int fd, std::uint8_t* data, std::size_t n, long long offset);

}  // namespace datadisk
