/*
 * Simulates a file system in memory and lets a caller make its calls fail or crash at a chosen
 * point. Names map to shared inodes, each with current and durable bytes; the name table too has a
 * current and a durable copy. Writes change only the current side, fsync copies one file's bytes
 * across, and fsync_folder copies one folder's names, so a crash can return to what was synced.
 * The wrapper in the second half numbers the calls through one counter, and decides there whether
 * to pass each on to the inner operations. Failures are returned as negative errno values or the
 * file layer's own negative codes.
 */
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

// The name table goes back first, so that the loop also reaches a file whose unlink was never
// synced: its inode is then found only through the durable names. Descriptors and locks vanish as
// with a dead process, and since next_fd_ is not wound back, an old descriptor number gives -EBADF
// instead of meeting a newly opened file.
void MemoryFileOps::crash() {
  names_ = durable_names_;
  for (auto& [name, inode] : names_) inode->data = inode->durable;
  open_.clear();
  open_folders_.clear();
  locks_.clear();
}

const std::string* MemoryFileOps::folder_of(int fd) const {
  auto it = open_folders_.find(fd);
  return it == open_folders_.end() ? nullptr : &it->second;
}

const std::vector<std::uint8_t>* MemoryFileOps::contents(const std::string& path) const {
  auto it = names_.find(path);
  return it == names_.end() ? nullptr : &it->second->data;
}

std::shared_ptr<MemoryFileOps::Inode> MemoryFileOps::new_inode() {
  auto inode = std::make_shared<Inode>();
  inode->number = next_inode_++;
  return inode;
}

long long MemoryFileOps::links_of(const std::shared_ptr<Inode>& inode) const {
  return std::count_if(names_.begin(), names_.end(), [&](const auto& n) { return n.second == inode; });
}

// Both names share one inode, so links_of gives 2 and an open with O_NOFOLLOW refuses either name.
// `existing` must be present, or at() throws.
void MemoryFileOps::put_hard_link(const std::string& path, const std::string& existing) {
  names_[path] = names_.at(existing);
  durable_names_[path] = names_[path];
}

void MemoryFileOps::put(const std::string& path, std::vector<std::uint8_t> bytes) {
  auto inode = new_inode();
  // Replacing a file makes a new inode but carries the change count on: after 3 changes the new
  // one starts at 4, so its change time differs from the old one's.
  inode->changes = names_.contains(path) ? names_[path]->changes + 1 : 0;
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

int MemoryFileOps::open_folder(const std::string& folder) {
  if (!folders_.contains(folder)) return -ENOENT;
  int fd = next_fd_++;
  open_folders_[fd] = folder;
  return fd;
}

int MemoryFileOps::open(int folder_fd, const std::string& name, int flags) {
  const std::string* folder = folder_of(folder_fd);
  if (folder == nullptr) return -EBADF;
  if (!folders_.contains(*folder)) return -ENOENT;
  std::string path = *folder + "/" + name;
  // A link is followed one step only; the target path is then looked up like an ordinary name.
  if (auto link = links_.find(path); link != links_.end()) {
    if ((flags & O_NOFOLLOW) != 0) return -not_regular_file;
    path = link->second;
  }
  if (specials_.contains(path) || folders_.contains(path)) return -not_regular_file;
  bool writable = (flags & (O_WRONLY | O_RDWR)) != 0;
  auto it = names_.find(path);
  if (it == names_.end()) {
    if ((flags & O_CREAT) == 0) return -ENOENT;
    if (read_only_) return -EROFS;
    // The new name goes into names_ alone, so a crash before fsync_folder loses the file even if
    // its bytes were synced.
    it = names_.emplace(path, new_inode()).first;
  } else if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
    return -EEXIST;
  } else if (writable && read_only_) {
    return -EROFS;
  }
  // Checked before the truncation below, so a refused open leaves the bytes as they were.
  if ((flags & O_NOFOLLOW) != 0 && links_of(it->second) > 1) return -several_links;
  // The durable bytes stay, so a crash before the next fsync brings the old contents back.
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
  // A read across the end is short: 4 bytes asked for at offset 8 of a 10-byte file give 2.
  std::size_t count = std::min(n, bytes.size() - static_cast<std::size_t>(offset));
  std::memcpy(data, bytes.data() + offset, count);
  return static_cast<long long>(count);
}

long long MemoryFileOps::pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  auto it = open_.find(fd);
  if (it == open_.end() || !it->second.writable) return -EBADF;
  auto& bytes = it->second.inode->data;
  // A write past the end fills the gap with zeros: 2 bytes at offset 10 of a 4-byte file make it
  // 12 long, with bytes 4 to 9 zero.
  if (bytes.size() < static_cast<std::size_t>(offset) + n) bytes.resize(offset + n, 0);
  std::memcpy(bytes.data() + offset, data, n);
  ++it->second.inode->changes;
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
  ++it->second.inode->changes;
  return 0;
}

long long MemoryFileOps::size(int fd) {
  auto it = open_.find(fd);
  if (it == open_.end()) return -EBADF;
  return static_cast<long long>(it->second.inode->data.size());
}

int MemoryFileOps::close(int fd) {
  if (auto it = open_folders_.find(fd); it != open_folders_.end()) {
    // Only the descriptor that took the lock gives it up; closing another descriptor of the same
    // folder leaves it held.
    if (auto lock = locks_.find(it->second); lock != locks_.end() && lock->second == fd) locks_.erase(lock);
    open_folders_.erase(it);
    return 0;
  }
  return open_.erase(fd) == 1 ? 0 : -EBADF;
}

int MemoryFileOps::unlink(int folder_fd, const std::string& name) {
  const std::string* folder = folder_of(folder_fd);
  if (folder == nullptr) return -EBADF;
  if (read_only_) return -EROFS;
  std::string path = *folder + "/" + name;
  if (links_.erase(path) == 1 || specials_.erase(path) == 1) return 0;
  // Only the current name goes. Open descriptors keep the inode alive, and a crash before
  // fsync_folder restores the name.
  return names_.erase(path) == 1 ? 0 : -ENOENT;
}

int MemoryFileOps::fsync_folder(int folder_fd) {
  const std::string* found = folder_of(folder_fd);
  if (found == nullptr) return -EBADF;
  const std::string folder = *found;
  if (!folders_.contains(folder)) return -ENOENT;
  // First drop the durable names that were unlinked, then record the present ones. Only names
  // directly in this folder are touched, and no bytes: a new file never fsynced comes back from a
  // crash empty.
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

int MemoryFileOps::try_lock(int folder_fd) {
  const std::string* folder = folder_of(folder_fd);
  if (folder == nullptr) return -EBADF;
  // emplace leaves an existing entry alone, so `it` shows the present holder: the same descriptor
  // may lock again, another one gets -EWOULDBLOCK.
  auto [it, taken] = locks_.emplace(*folder, folder_fd);
  return taken || it->second == folder_fd ? 0 : -EWOULDBLOCK;
}

std::string MemoryFileOps::lock_holder(int folder_fd) {
  const std::string* folder = folder_of(folder_fd);
  if (folder == nullptr) return "";
  auto lock = locks_.find(*folder);
  return lock == locks_.end() || lock->second == folder_fd ? ""
                                                           : "descriptor " + std::to_string(lock->second);
}

int MemoryFileOps::file_status(int folder_fd, const std::string& name, FileStatus& status) {
  status = FileStatus{};
  const std::string* folder = folder_of(folder_fd);
  if (folder == nullptr) return -EBADF;
  std::string path = *folder + "/" + name;
  // The link itself is reported, not its target; the other fields keep their defaults.
  if (links_.contains(path) || specials_.contains(path) || folders_.contains(path)) {
    status.exists = true;
    return 0;
  }
  auto it = names_.find(path);
  if (it == names_.end()) return 0;
  status = {true,
            true,
            static_cast<long long>(it->second->data.size()),
            still_times_ ? 0 : it->second->changes,
            it->second->number,
            links_of(it->second)};
  return 0;
}

// No time passes: the callback runs once, then one look decides between gone and -ETIMEDOUT.
int MemoryFileOps::wait_until_gone(int folder_fd, const std::string& name, int) {
  if (meanwhile_) meanwhile_();
  FileStatus status;
  if (int r = file_status(folder_fd, name, status); r != 0) return r;
  return status.exists ? -ETIMEDOUT : 0;
}

int MemoryFileOps::pause(int) {
  if (meanwhile_) meanwhile_();
  return 0;
}

// Calls count from 1, so 0 switches a trigger off. With fail_at(5, EIO, true), calls 1 to 4 pass
// and each later one returns -EIO. The hook comes first, so it runs even when the same call then
// crashes or fails; in both cases the inner operation is not reached.
int FaultyFileOps::step() {
  ++calls_;
  if (hook_call_ != 0 && calls_ == hook_call_ && meanwhile_) meanwhile_();
  if (crash_call_ != 0 && calls_ == crash_call_) throw SimulatedCrash{};
  if (fail_call_ != 0 && (calls_ == fail_call_ || (persistent_ && calls_ > fail_call_))) {
    ++failures_;
    return -fail_error_;
  }
  return 0;
}

// Expands to two statements, so it has to stand as the end of a braced body.
#define PW_FAULTY(call)         \
  if (int e = step()) return e; \
  return inner_.call

int FaultyFileOps::open_folder(const std::string& folder) { PW_FAULTY(open_folder(folder)); }
int FaultyFileOps::open(int folder_fd, const std::string& name, int flags) {
  ++opens_[name];
  if (int e = step()) return e;
  int fd = inner_.open(folder_fd, name, flags);
  if (fd >= 0) open_names_[fd] = name;
  return fd;
}
long long FaultyFileOps::pread(int fd, std::uint8_t* data, std::size_t n, long long offset) {
  // Counted before step(), so a read that is made to fail still counts.
  if (auto it = open_names_.find(fd); it != open_names_.end()) ++reads_[it->second];
  PW_FAULTY(pread(fd, data, n, offset));
}
long long FaultyFileOps::pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) {
  // A write failed by step() still uses up a write number, which matters when fail_at and
  // fail_write_at are combined.
  ++writes_;
  if (int e = step()) return e;
  if (fail_write_ != 0 && (writes_ == fail_write_ || (writes_persistent_ && writes_ > fail_write_))) {
    ++failures_;
    return -write_error_;
  }
  return inner_.pwrite(fd, data, n, offset);
}
int FaultyFileOps::fsync(int fd) {
  ++fsyncs_;
  PW_FAULTY(fsync(fd));
}
int FaultyFileOps::ftruncate(int fd, long long size) { PW_FAULTY(ftruncate(fd, size)); }
long long FaultyFileOps::size(int fd) { PW_FAULTY(size(fd)); }
int FaultyFileOps::close(int fd) {
  open_names_.erase(fd);
  // A failed close still releases the descriptor, as on the real system.
  if (int e = step()) {
    // For a folder this also frees its lock, so a failed close does not block the next locker.
    inner_.close(fd);
    return e;
  }
  return inner_.close(fd);
}
int FaultyFileOps::unlink(int folder_fd, const std::string& name) { PW_FAULTY(unlink(folder_fd, name)); }
int FaultyFileOps::fsync_folder(int folder_fd) {
  ++fsyncs_;
  PW_FAULTY(fsync_folder(folder_fd));
}
int FaultyFileOps::folder_status(const std::string& folder) { PW_FAULTY(folder_status(folder)); }
int FaultyFileOps::try_lock(int folder_fd) { PW_FAULTY(try_lock(folder_fd)); }
int FaultyFileOps::file_status(int folder_fd, const std::string& name, FileStatus& status) {
  PW_FAULTY(file_status(folder_fd, name, status));
}
// When the call is made to fail, the inner wait and its callback do not run.
int FaultyFileOps::wait_until_gone(int folder_fd, const std::string& name, int milliseconds) {
  PW_FAULTY(wait_until_gone(folder_fd, name, milliseconds));
}

int FaultyFileOps::pause(int milliseconds) { PW_FAULTY(pause(milliseconds)); }

#undef PW_FAULTY

}  // namespace datadisk
