#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace datadisk {

// The narrow file interface every data-disk access goes through. Results are
// >= 0 on success and -errno on failure; nothing throws.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Files are created with mode 0644 when `flags` holds O_CREAT.
  virtual int open(const std::string& path, int flags) = 0;
  virtual long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) = 0;
  virtual long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) = 0;
  virtual int fsync(int fd) = 0;
  virtual int ftruncate(int fd, long long size) = 0;
  virtual long long size(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual int fsync_folder(const std::string& folder) = 0;
  // 0 when the folder exists, else -errno (-ENOENT, -ENOTDIR, ...).
  virtual int folder_status(const std::string& folder) = 0;
  // An exclusive lock on the folder without waiting: a handle, or
  // -EWOULDBLOCK while another holder has it.
  virtual int try_lock(const std::string& folder) = 0;
  virtual void unlock(int handle) = 0;
};

// The operating system's files.
FileOps& real_file_ops();

// Writes all `n` bytes, looping on short writes; 0 or -errno.
int pwrite_all(FileOps& ops, int fd, const std::uint8_t* data, std::size_t n, long long offset);
// Reads up to `n` bytes, looping on short reads; the count or -errno.
long long pread_all(FileOps& ops, int fd, std::uint8_t* data, std::size_t n, long long offset);

}  // namespace datadisk
