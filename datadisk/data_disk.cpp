#include "datadisk/data_disk.hpp"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"

namespace datadisk {

class DataDisk::Lock {
 public:
  Lock(DataDisk& disk, int reference) : disk_(disk) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(disk.lock_wait_ms_);
    for (;;) {
      handle_ = disk.ops_.try_lock(disk.folder_);
      if (handle_ >= 0) return;
      if (handle_ != -EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
        disk.fail(-handle_, Access::Read, reference);
      // The other program holds the disk for one batch: a short wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Lock() { disk_.ops_.unlock(handle_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  DataDisk& disk_;
  int handle_ = -1;
};

namespace {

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

}  // namespace

std::string DataDisk::path(const std::string& file) const { return folder_ + "/" + file; }

void DataDisk::fail(int os_error, Access access, int reference) {
  if (os_error == ENOENT || os_error == ENOTDIR || os_error == ENOMEDIUM) {
    int status = folder_.empty() ? -ENOENT : ops_.folder_status(folder_);
    throw DiskError(status != 0 ? error::disk_not_ready : error::file_not_found, reference);
  }
  throw DiskError(error_code_for(os_error, access), reference);
}

void DataDisk::require_drive(int reference) {
  int status = folder_.empty() ? -ENOENT : ops_.folder_status(folder_);
  if (status != 0) throw DiskError(error::disk_not_ready, reference);
}

void DataDisk::require_file(const std::string& file, int reference) {
  require_drive(reference);
  int fd = ops_.open(path(file), O_RDONLY);
  if (fd < 0) fail(-fd, Access::Read, reference);
  ops_.close(fd);
}

std::optional<std::vector<std::uint8_t>> DataDisk::read_record(const std::string& file, int record_length,
                                                               int record, int reference) {
  int fd = open_for_reading(file, reference);
  if (fd < 0) return std::nullopt;
  OpenFile f(ops_, fd);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(record_length));
  long long n =
      pread_all(ops_, fd, bytes.data(), bytes.size(), static_cast<long long>(record - 1) * record_length);
  if (n < 0) fail(static_cast<int>(-n), Access::Read, reference);
  if (n < record_length) return std::nullopt;
  return bytes;
}

int DataDisk::open_for_reading(const std::string& file, int reference) {
  int fd = folder_.empty() ? -ENOENT : ops_.open(path(file), O_RDONLY);
  // A missing file reads as empty; a missing drive folder is an empty drive.
  if (fd == -ENOENT)
    require_drive(reference);
  else if (fd < 0)
    fail(-fd, Access::Read, reference);
  return fd;
}

std::optional<std::vector<std::uint8_t>> DataDisk::read_file(const std::string& file, int reference) {
  int fd = open_for_reading(file, reference);
  if (fd < 0) return std::nullopt;
  return read_whole(fd, reference);
}

std::vector<std::uint8_t> DataDisk::read_whole(int fd, int reference) {
  OpenFile f(ops_, fd);
  long long size = ops_.size(fd);
  if (size < 0) fail(static_cast<int>(-size), Access::Read, reference);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  long long n = pread_all(ops_, fd, bytes.data(), bytes.size(), 0);
  if (n < 0) fail(static_cast<int>(-n), Access::Read, reference);
  bytes.resize(static_cast<std::size_t>(n));
  return bytes;
}

void DataDisk::apply(const Batch& batch, int reference) {
  for (const Batch::Run& run : batch.runs()) {
    int fd = ops_.open(path(run.file), O_WRONLY | O_CREAT);
    if (fd < 0) fail(-fd, Access::Write, reference);
    OpenFile f(ops_, fd);
    int r = run.size ? ops_.ftruncate(fd, *run.size)
                     : pwrite_all(ops_, fd, run.bytes.data(), run.bytes.size(), run.offset);
    if (r == 0) r = ops_.fsync(fd);
    if (r == 0) r = f.close();
    if (r != 0) fail(-r, Access::Write, reference);
  }
  // Files may have been created: their names must be durable too.
  if (int r = ops_.fsync_folder(folder_); r != 0) fail(-r, Access::Write, reference);
}

void DataDisk::commit(const Batch& batch, int reference) {
  require_drive(reference);
  Lock lock(*this, reference);
  recover_locked(reference);
  std::vector<std::uint8_t> journal = encode_journal(batch);
  std::string journal_path = path(file::journal);
  {
    int fd = ops_.open(journal_path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) fail(-fd, Access::Write, reference);
    OpenFile f(ops_, fd);
    int r = pwrite_all(ops_, fd, journal.data(), journal.size(), 0);
    if (r == 0) r = ops_.fsync(fd);
    if (r == 0) r = f.close();
    if (r == 0) r = ops_.fsync_folder(folder_);
    if (r != 0) {
      // Before the commit point: the disk stays as it was.
      ops_.unlink(journal_path);
      ops_.fsync_folder(folder_);
      fail(-r, Access::Write, reference);
    }
  }
  apply(batch, reference);
  if (int r = ops_.unlink(journal_path); r != 0) fail(-r, Access::Write, reference);
  if (int r = ops_.fsync_folder(folder_); r != 0) fail(-r, Access::Write, reference);
}

void DataDisk::recover(int reference) {
  require_drive(reference);
  // Without a journal there is nothing to do and nothing is written, so a
  // disk on read-only media can be viewed.
  int probe = ops_.open(path(file::journal), O_RDONLY);
  if (probe == -ENOENT) return;
  if (probe >= 0) ops_.close(probe);
  Lock lock(*this, reference);
  recover_locked(reference);
}

void DataDisk::recover_locked(int reference) {
  std::string journal_path = path(file::journal);
  int fd = ops_.open(journal_path, O_RDONLY);
  if (fd == -ENOENT) return;
  if (fd < 0) fail(-fd, Access::Read, reference);
  std::vector<std::uint8_t> bytes = read_whole(fd, reference);
  std::optional<Batch> batch = decode_journal(bytes);
  if (!batch) {
    // A torn or damaged journal never reached its commit point.
    if (ops_.unlink(journal_path) == 0) ops_.fsync_folder(folder_);
    return;
  }
  {
    // Make the journal durable before replaying: it may have been read from
    // a cache whose first fsync failed. Same bytes in place, so a kill here
    // leaves either the old or the same journal.
    int out = ops_.open(journal_path, O_WRONLY);
    if (out < 0) fail(-out, Access::Write, reference);
    OpenFile f(ops_, out);
    int r = pwrite_all(ops_, out, bytes.data(), bytes.size(), 0);
    if (r == 0) r = ops_.fsync(out);
    if (r == 0) r = f.close();
    if (r == 0) r = ops_.fsync_folder(folder_);
    if (r != 0) fail(-r, Access::Write, reference);
  }
  apply(*batch, reference);
  if (int r = ops_.unlink(journal_path); r != 0) fail(-r, Access::Write, reference);
  if (int r = ops_.fsync_folder(folder_); r != 0) fail(-r, Access::Write, reference);
}

}  // namespace datadisk
