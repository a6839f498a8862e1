#include "datadisk/memory_file_ops.hpp"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace datadisk {

namespace {
std::string parent_of(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
}  // namespace

void MemoryFileOps::crash() {
  names_ = durable_names_;
  for (auto& [name, inode] : names_) inode->data = inode->durable;
  open_.clear();
  locked_.clear();
  locks_.clear();
}

const std::vector<std::uint8_t>* MemoryFileOps::contents(const std::string& path) const {
  auto it = names_.find(path);
  return it == names_.end() ? nullptr : &it->second->data;
}

void MemoryFileOps::put(const std::string& path, std::vector<std::uint8_t> bytes) {
  auto inode = std::make_shared<Inode>();
  inode->data = bytes;
  inode->durable = std::move(bytes);
  names_[path] = inode;
  durable_names_[path] = inode;
}

std::vector<std::string> MemoryFileOps::names() const {
  std::vector<std::string> out;
  for (const auto& [name, inode] : names_) out.push_back(name);
  return out;
}

int MemoryFileOps::open(const std::string& path, int flags) {
  if (!folders_.contains(parent_of(path))) return -ENOENT;
  bool writable = (flags & (O_WRONLY | O_RDWR)) != 0;
  auto it = names_.find(path);
  if (it == names_.end()) {
    if ((flags & O_CREAT) == 0) return -ENOENT;
    if (read_only_) return -EROFS;
    it = names_.emplace(path, std::make_shared<Inode>()).first;
  } else if (writable && read_only_) {
    return -EROFS;
  }
  if (writable && (flags & O_TRUNC) != 0) it->second->data.clear();
  int fd = next_fd_++;
  open_[fd] = Open{it->second, writable};
  return fd;
}

long long MemoryFileOps::pread(int fd, std::uint8_t* data, std::size_t n, long long offset) {
  auto it = open_.find(fd);
  if (it == open_.end()) return -EBADF;
  const auto& bytes = it->second.inode->data;
  if (offset >= static_cast<long long>(bytes.size())) return 0;
  std::size_t count = std::min(n, bytes.size() - static_cast<std::size_t>(offset));
  std::memcpy(data, bytes.data() + offset, count);
  return static_cast<long long>(count);
}

long long MemoryFileOps::pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  auto it = open_.find(fd);
  if (it == open_.end() || !it->second.writable) return -EBADF;
  auto& bytes = it->second.inode->data;
  if (bytes.size() < static_cast<std::size_t>(offset) + n) bytes.resize(offset + n, 0);
  std::memcpy(bytes.data() + offset, data, n);
  return static_cast<long long>(n);
}

int MemoryFileOps::fsync(int fd) {
  auto it = open_.find(fd);
  if (it == open_.end()) return -EBADF;
  it->second.inode->durable = it->second.inode->data;
  return 0;
}

int MemoryFileOps::ftruncate(int fd, long long size) {
  auto it = open_.find(fd);
  if (it == open_.end() || !it->second.writable) return -EBADF;
  it->second.inode->data.resize(static_cast<std::size_t>(size), 0);
  return 0;
}

long long MemoryFileOps::size(int fd) {
  auto it = open_.find(fd);
  if (it == open_.end()) return -EBADF;
  return static_cast<long long>(it->second.inode->data.size());
}

int MemoryFileOps::close(int fd) { return open_.erase(fd) == 1 ? 0 : -EBADF; }

int MemoryFileOps::unlink(const std::string& path) {
  if (read_only_) return -EROFS;
  return names_.erase(path) == 1 ? 0 : -ENOENT;
}

int MemoryFileOps::fsync_folder(const std::string& folder) {
  if (!folders_.contains(folder)) return -ENOENT;
  for (auto it = durable_names_.begin(); it != durable_names_.end();)
    it = parent_of(it->first) == folder && !names_.contains(it->first) ? durable_names_.erase(it)
                                                                       : std::next(it);
  for (const auto& [name, inode] : names_)
    if (parent_of(name) == folder) durable_names_[name] = inode;
  return 0;
}

int MemoryFileOps::folder_status(const std::string& folder) {
  return folders_.contains(folder) ? 0 : -ENOENT;
}

int MemoryFileOps::try_lock(const std::string& folder) {
  if (!folders_.contains(folder)) return -ENOENT;
  if (locked_.contains(folder)) return -EWOULDBLOCK;
  locked_.insert(folder);
  int handle = next_fd_++;
  locks_[handle] = folder;
  return handle;
}

void MemoryFileOps::unlock(int handle) {
  auto it = locks_.find(handle);
  if (it == locks_.end()) return;
  locked_.erase(it->second);
  locks_.erase(it);
}

int FaultyFileOps::step() {
  ++calls_;
  if (crash_call_ != 0 && calls_ == crash_call_) throw SimulatedCrash{};
  if (fail_call_ != 0 && (calls_ == fail_call_ || (persistent_ && calls_ > fail_call_))) return -fail_error_;
  return 0;
}

#define PW_FAULTY(call)         \
  if (int e = step()) return e; \
  return inner_.call

int FaultyFileOps::open(const std::string& path, int flags) { PW_FAULTY(open(path, flags)); }
long long FaultyFileOps::pread(int fd, std::uint8_t* data, std::size_t n, long long offset) {
  PW_FAULTY(pread(fd, data, n, offset));
}
long long FaultyFileOps::pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  PW_FAULTY(pwrite(fd, data, n, offset));
}
int FaultyFileOps::fsync(int fd) { PW_FAULTY(fsync(fd)); }
int FaultyFileOps::ftruncate(int fd, long long size) { PW_FAULTY(ftruncate(fd, size)); }
long long FaultyFileOps::size(int fd) { PW_FAULTY(size(fd)); }
int FaultyFileOps::close(int fd) {
  // A failed close still releases the descriptor, as on the real system.
  if (int e = step()) {
    inner_.close(fd);
    return e;
  }
  return inner_.close(fd);
}
int FaultyFileOps::unlink(const std::string& path) { PW_FAULTY(unlink(path)); }
int FaultyFileOps::fsync_folder(const std::string& folder) { PW_FAULTY(fsync_folder(folder)); }
int FaultyFileOps::folder_status(const std::string& folder) { PW_FAULTY(folder_status(folder)); }
int FaultyFileOps::try_lock(const std::string& folder) { PW_FAULTY(try_lock(folder)); }

#undef PW_FAULTY

}  // namespace datadisk
