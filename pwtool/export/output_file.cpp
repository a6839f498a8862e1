#include "pwtool/export/output_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

constexpr int ref_output = 9330;

// The program disk's files; a drive folder also holds the data disk's, its
// journal, its batch sequence, its history and the checkbook's.
const std::array<std::string, 3> program_files = {datadisk::file::screen_texts, "pwmain", "pwsetup"};

bool kept_name(const std::string& name) {
  return name == datadisk::file::journal || name == datadisk::file::batch_sequence ||
         name == datadisk::file::history || datadisk::is_journal_target(name) ||
         std::ranges::find(program_files, name) != program_files.end();
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw ToolError{"--output " + path + ": " + why};
}

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  refuse(path, what + ": " + std::strerror(error));
}

// A descriptor closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Compares device and inode, so two spellings of one folder, or a link to it, match. A folder that
// cannot be looked up counts as different.
bool same_folder(const struct stat& a, const std::string& folder) {
  struct stat b;
  return ::stat(folder.c_str(), &b) == 0 && S_ISDIR(b.st_mode) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool holds_kept_files(int folder) {
  auto there = [&](const std::string& name) {
    struct stat s;
    return ::fstatat(folder, name.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0;
  };
  auto any_there = [&](const auto& names) { return std::ranges::any_of(names, there); };
  return there(datadisk::file::journal) || there(datadisk::file::history) || any_there(datadisk::file::data_disk_files) ||
         any_there(datadisk::file::checkbook_files) || any_there(program_files);
}

void write_all(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  // write may take fewer bytes than it is given, so each round goes on from `done`; a call
  // interrupted before it wrote anything is repeated.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path, "cannot write", errno);
    done += static_cast<std::size_t>(n);
  }
}

// The temporary files of `name`: ".NAME.pwtool-..." beside it.
std::string temporary_prefix(const std::string& name) { return "." + name + ".pwtool-"; }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A run holds the lock on its temporary file until the file is renamed; one
// whose lock is free was left by a run that was killed. A process id would
// not tell: it is reused, or belongs to another machine on a shared folder.
void remove_abandoned(int folder, const std::string& name) {
  int listing = ::dup(folder);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  ::rewinddir(dir);
  const std::string prefix = temporary_prefix(name);
  std::vector<std::string> candidates;
  while (dirent* e = ::readdir(dir))
    if (std::string_view(e->d_name).starts_with(prefix)) candidates.emplace_back(e->d_name);
  ::closedir(dir);
  for (const std::string& candidate : candidates) {
    Descriptor fd(::openat(folder, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened, named;
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // its run is still writing
    if (::fstatat(folder, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(opened, named))
      ::unlinkat(folder, candidate.c_str(), 0);
  }
}

// A new temporary file beside `name`, open for writing and locked: its name.
std::string create_temporary(int folder, const std::string& name, const std::string& path, int& fd) {
  for (int attempt = 0;; ++attempt) {
    std::string temporary = temporary_prefix(name) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // The umask applies.
    fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && attempt < 100) continue;
    if (fd < 0) fail(path, "cannot create a file beside it", errno);
    // Another run may have taken it for abandoned before the lock: then it
    // is gone, and a new one is made.
    struct stat opened, named;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::fstatat(folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(opened, named))
      return temporary;
    ::close(fd);
    if (attempt >= 100) fail(path, "cannot create a file beside it", EEXIST);
  }
}

}  // namespace

std::vector<std::string> drive_folders(const ToolContext& ctx, const NamedDisk& hold) {
  std::vector<std::string> folders = {hold.folder()};
  for (const char* letter : {"A", "B", "C", "D"}) {
    std::string error;
    std::string folder = ctx.disk_folder(letter, error);
    if (!folder.empty()) folders.push_back(folder);
  }
  return folders;
}

namespace {

// The checks of `output_place` on the folder open as `folder`.
OutputPlace checked_place(const std::string& path, const std::vector<std::string>& drive_folders,
                          Descriptor& folder) {
  if (path.empty()) refuse(path, "wants a file name");
  if (path.back() == '/') refuse(path, "is a folder; name a file in it");
  OutputPlace place;
  place.target = path;
  std::size_t slash = path.rfind('/');
  place.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string& name = place.name;
  if (name == "." || name == "..") refuse(path, "is a folder; name a file in it");
  // The folder is looked up once, its links followed (they are the person's
  // own); everything after that is relative to it.
  folder.reset(::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 && errno == ENOTDIR) refuse(path, place.folder + " is not a folder");
  if (folder.get() < 0) fail(path, "no folder " + place.folder, errno);
  struct stat existing;
  place.exists = ::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  // A link planted in a shared folder would lead the write to a file elsewhere.
  if (place.exists && S_ISLNK(existing.st_mode))
    throw datadisk::DiskError(datadisk::error::device_io, ref_output,
                              "--output " + path + " is a symbolic link, which is not followed; nothing was written");
  if (place.exists && S_ISDIR(existing.st_mode)) refuse(path, "is a folder; name a file in it");
  // A device or a pipe would be replaced by the rename, not written to.
  if (place.exists && !S_ISREG(existing.st_mode)) refuse(path, "is not a plain file");
  place.mode = place.exists ? existing.st_mode & 07777 : 0;
  struct stat folder_stat;
  if (::fstat(folder.get(), &folder_stat) != 0) fail(path, "no folder " + place.folder, errno);
  if (kept_name(name)) {
    bool drive = holds_kept_files(folder.get());
    for (const std::string& d : drive_folders) drive = drive || same_folder(folder_stat, d);
    if (drive) refuse(path, "would replace a data disk's file; choose another name or folder");
  }
  return place;
}

}  // namespace

OutputPlace output_place(const std::string& path, const std::vector<std::string>& drive_folders) {
  Descriptor folder(-1);
  return checked_place(path, drive_folders, folder);
}

void write_whole_file(const std::string& path, const std::string& bytes,
                      const std::vector<std::string>& drive_folders) {
  Descriptor folder(-1);
  const OutputPlace place = checked_place(path, drive_folders, folder);
  const std::string& name = place.name;
  const bool exists = place.exists;

  remove_abandoned(folder.get(), name);
  int fd = -1;
  const std::string temporary = create_temporary(folder.get(), name, path, fd);
  Descriptor locked(fd);  // closed once the file has its name
  try {
    // A file replaced keeps who may read it.
    if (exists && ::fchmod(fd, place.mode) != 0) fail(path, "cannot set its mode", errno);
    write_all(fd, bytes, path);
    if (::fsync(fd) != 0) fail(path, "cannot write", errno);
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0)
      fail(path, "cannot replace it", errno);
  } catch (...) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    throw;
  }
  // The new name lasts once the folder is synced.
  if (::fsync(folder.get()) != 0) fail(path, "written, but its folder cannot be synced", errno);
}

}  // namespace pwtool
