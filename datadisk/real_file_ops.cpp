/*
 * Carries out file operations with Linux system calls and turns their -1 and errno into one return
 * value: zero or more on success, a negative error number on failure. Files are named relative to
 * a folder descriptor from open_folder, and the descriptor that open returns then serves reads,
 * writes and the rest. RealFileOps has no state of its own, so one shared instance is enough. The
 * two helpers at the end work over any FileOps and make up for transfers shorter than asked.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "datadisk/file_ops.hpp"
#include "datadisk/lock_holder.hpp"

namespace datadisk {

namespace {

// `f` has to return a negative value and leave its error in errno. An interrupted pread (EINTR) is
// called again; one that fails with EBADF, 9 on Linux, comes back as -9.
template <typename F>
auto retry(F f) {
  for (;;) {
    auto r = f();
    if (r >= 0 || errno != EINTR) return r >= 0 ? r : static_cast<decltype(r)>(-errno);
  }
}

// Follows a symbolic link just when the open would have, so both look at the same object. A failed
// status call counts as not special, which leaves the open's own error to be returned.
bool is_special(int folder_fd, const std::string& name, int flags) {
  struct stat st {};
  int at = (flags & O_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0;
  return ::fstatat(folder_fd, name.c_str(), &st, at) == 0 && !S_ISREG(st.st_mode);
}

class RealFileOps : public FileOps {
 public:
  int open_folder(const std::string& folder) override {
    return retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  int open(int folder_fd, const std::string& name, int flags) override {
    // Without blocking, so a FIFO or a device never hangs the open; what it
    // turns out to be is then checked on the descriptor itself.
    int fd = retry(
        [&] { return ::openat(folder_fd, name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644); });
    if (fd < 0) {
      // A FIFO without a reader, a device without a driver, a folder opened
      // for writing: each refuses in its own way.
      if (fd != -ENOENT && fd != -EACCES && fd != -EPERM && is_special(folder_fd, name, flags))
        return -not_regular_file;
      return fd;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return -not_regular_file;
    }
    // A hard link is no symbolic link, so O_NOFOLLOW alone lets it through; the link count shows
    // that the file has another name.
    if ((flags & O_NOFOLLOW) != 0 && st.st_nlink > 1) {
      ::close(fd);
      return -several_links;
    }
    // O_NONBLOCK was wanted for the open only; the other status flags are kept.
    int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
      // Saved first, since close may overwrite errno.
      int e = errno;
      ::close(fd);
      return -e;
    }
    return fd;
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
  // Not repeated after EINTR: Linux has released the descriptor by then, and a second close could
  // hit one that another thread has just opened.
  int close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
  int unlink(int folder_fd, const std::string& name) override {
    return ::unlinkat(folder_fd, name.c_str(), 0) == 0 ? 0 : -errno;
  }
  int fsync_folder(int folder_fd) override { return ::fsync(folder_fd) == 0 ? 0 : -errno; }
  int folder_status(const std::string& folder) override {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return -errno;
    return S_ISDIR(st.st_mode) ? 0 : -ENOTDIR;
  }
  int try_lock(int folder_fd) override {
    // LOCK_NB makes a lock held elsewhere return -EWOULDBLOCK at once instead of waiting.
    return retry([&] { return ::flock(folder_fd, LOCK_EX | LOCK_NB); });
  }
  std::string lock_holder(int folder_fd) override { return describe_flock_holder(folder_fd); }
  int file_status(int folder_fd, const std::string& name, FileStatus& status) override {
    struct stat st {};
    // Reset first: a missing file also returns 0, and the caller must not then see fields from an
    // earlier call.
    status = FileStatus{};
    if (::fstatat(folder_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return errno == ENOENT ? 0 : -errno;
    status.exists = true;
    status.regular = S_ISREG(st.st_mode);
    status.size = static_cast<long long>(st.st_size);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
    status.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    status.inode = static_cast<unsigned long long>(st.st_ino);
    status.links = static_cast<long long>(st.st_nlink);
    return 0;
  }
  int pause(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
  }
  // Returns 0 once the name is gone, or -ETIMEDOUT. The watch is set up before the first look, so
  // a removal between a look and the poll is already queued and ends the poll at once.
  int wait_until_gone(int folder_fd, const std::string& name, int milliseconds) override {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
    // The folder's removals wake us; without inotify, short sleeps do.
    int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0 && ::inotify_add_watch(watch, ("/proc/self/fd/" + std::to_string(folder_fd)).c_str(),
                                          IN_DELETE | IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF) < 0) {
      ::close(watch);
      watch = -1;
    }
    int result = -ETIMEDOUT;
    for (;;) {
      struct stat st {};
      if (::fstatat(folder_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        result = 0;
        break;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
      // Tested after the look, so even a wait of 0 milliseconds finds a file that is already gone.
      if (left <= 0) break;
      if (watch >= 0) {
        pollfd p{watch, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
        char events[4096];
        // Empties the queue, or the next poll would return at once for old events. IN_NONBLOCK
        // makes the read fail on an empty queue rather than block.
        while (::read(watch, events, sizeof events) > 0) {
        }
      } else {
        // At most 20 ms at a time: with 50 ms left, sleeps of about 20, 20 and 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 20)));
      }
    }
    if (watch >= 0) ::close(watch);
    return result;
  }
};

}  // namespace

FileOps& real_file_ops() {
  static RealFileOps ops;
  return ops;
}

// Goes on after a short write: if 4 of 10 bytes at offset 100 are written, the next call writes 6
// at 104. On an error, the bytes before it stay written.
int pwrite_all(FileOps& ops, int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  while (n > 0) {
    long long w = ops.pwrite(fd, data, n, offset);
    if (w < 0) return static_cast<int>(w);
    // No progress would otherwise repeat this loop forever.
    if (w == 0) return -EIO;
    data += w;
    n -= static_cast<std::size_t>(w);
    offset += w;
  }
  return 0;
}

// The end of the file is no error: asking for 10 bytes at offset 0 of a 6-byte file returns 6, so
// callers compare the result with `n`. An error returns its code and drops the count so far.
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
