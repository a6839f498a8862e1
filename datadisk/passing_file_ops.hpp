/*
 * Forwards file operations to another FileOps, so that a derived class overrides just the calls it
 * wants to alter. Along the way it keeps the name each descriptor was opened with, from a
 * successful open until its close, for derived classes to look up.
 */
#pragma once
#include <map>
#include <string>

#include "datadisk/file_ops.hpp"

namespace datadisk {

// A test double: file operations passed on to other ones, for a test to
// change the few calls it is about.
class PassingFileOps : public FileOps {
 public:
  // Keeps a reference, not a copy: `inner` has to outlive this object.
  explicit PassingFileOps(FileOps& inner) : inner_(inner) {}
  int open_folder(const std::string& folder) override { return inner_.open_folder(folder); }
  int open(int folder_fd, const std::string& name, int flags) override {
    int fd = inner_.open(folder_fd, name, flags);
    // Assigned, not inserted, so a descriptor number that is handed out again takes the new file's
    // name. A failed open, which is a negative value, records nothing.
    if (fd >= 0) names_[fd] = name;
    return fd;
  }
  long long pread(int fd, std::uint8_t* data, std::size_t n, long long offset) override {
    return inner_.pread(fd, data, n, offset);
  }
  long long pwrite(int fd, const std::uint8_t* data, std::size_t n, long long offset) override {
    return inner_.pwrite(fd, data, n, offset);
  }
  int fsync(int fd) override { return inner_.fsync(fd); }
  int ftruncate(int fd, long long size) override { return inner_.ftruncate(fd, size); }
  long long size(int fd) override { return inner_.size(fd); }
  int close(int fd) override {
    // Forgotten whatever the inner close returns; an override of close that needs the name asks
    // name_of before it calls this one.
    names_.erase(fd);
    return inner_.close(fd);
  }
  int unlink(int folder_fd, const std::string& name) override { return inner_.unlink(folder_fd, name); }
  int fsync_folder(int folder_fd) override { return inner_.fsync_folder(folder_fd); }
  int folder_status(const std::string& folder) override { return inner_.folder_status(folder); }
  int try_lock(int folder_fd) override { return inner_.try_lock(folder_fd); }
  std::string lock_holder(int folder_fd) override { return inner_.lock_holder(folder_fd); }
  int pause(int milliseconds) override { return inner_.pause(milliseconds); }
  int file_status(int folder_fd, const std::string& name, FileStatus& status) override {
    return inner_.file_status(folder_fd, name, status);
  }
  int wait_until_gone(int folder_fd, const std::string& name, int milliseconds) override {
    return inner_.wait_until_gone(folder_fd, name, milliseconds);
  }

 protected:
  // The file name `fd` was opened with; "" for a folder or a closed one.
  std::string name_of(int fd) const { return names_.contains(fd) ? names_.at(fd) : ""; }
  FileOps& inner_;

 private:
  std::map<int, std::string> names_;
};

}  // namespace datadisk
