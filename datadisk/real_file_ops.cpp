#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "datadisk/file_ops.hpp"

namespace datadisk {

namespace {

template <typename F>
auto retry(F f) {
  for (;;) {
    auto r = f();
    if (r >= 0 || errno != EINTR) return r >= 0 ? r : static_cast<decltype(r)>(-errno);
  }
}

class RealFileOps : public FileOps {
 public:
  int open(const std::string& path, int flags) override {
    return retry([&] { return ::open(path.c_str(), flags | O_CLOEXEC, 0644); });
  }
  long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) override {
    return retry([&] { return static_cast<long long>(::pread(fd, data, n, offset)); });
  }
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override {
    return retry([&] { return static_cast<long long>(::pwrite(fd, data, n, offset)); });
  }
  int fsync(int fd) override { return ::fsync(fd) == 0 ? 0 : -errno; }
  int ftruncate(int fd, long long size) override {
    return retry([&] { return ::ftruncate(fd, size); });
  }
  long long size(int fd) override {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -errno;
  }
  int close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : -errno; }
  int fsync_folder(const std::string& folder) override {
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return fd;
    int r = ::fsync(fd) == 0 ? 0 : -errno;
    ::close(fd);
    return r;
  }
  int folder_status(const std::string& folder) override {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return -errno;
    return S_ISDIR(st.st_mode) ? 0 : -ENOTDIR;
  }
  int try_lock(const std::string& folder) override {
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int e = errno;
      ::close(fd);
      return -e;
    }
    return fd;
  }
  void unlock(int handle) override { ::close(handle); }
};

}  // namespace

FileOps& real_file_ops() {
  static RealFileOps ops;
  return ops;
}

int pwrite_all(FileOps& ops, int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  while (n > 0) {
    long long w = ops.pwrite(fd, data, n, offset);
    if (w < 0) return static_cast<int>(w);
    if (w == 0) return -EIO;
    data += w;
    n -= static_cast<std::size_t>(w);
    offset += w;
  }
  return 0;
}

long long pread_all(FileOps& ops, int fd, std::uint8_t* data, std::size_t n, long long offset) {
  long long total = 0;
  while (n > 0) {
    long long r = ops.pread(fd, data, n, offset);
    if (r < 0) return r;
    if (r == 0) break;
    total += r;
    data += r;
    n -= static_cast<std::size_t>(r);
    offset += r;
  }
  return total;
}

}  // namespace datadisk
