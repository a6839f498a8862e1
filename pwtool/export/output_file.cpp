#include "pwtool/export/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "datadisk/file_names.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// The program disk's files; a drive folder also holds the data disk's, its
// journal and the checkbook's.
const std::array<std::string, 3> program_files = {datadisk::file::screen_texts, "pwmain", "pwsetup"};

bool kept_name(const std::string& name) {
  return name == datadisk::file::journal || datadisk::is_journal_target(name) ||
         std::ranges::find(program_files, name) != program_files.end();
}

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw ToolError{"--output " + path + ": " + why};
}

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  refuse(path, what + ": " + std::strerror(error));
}

bool same_folder(const struct stat& a, const std::string& folder) {
  struct stat b;
  return ::stat(folder.c_str(), &b) == 0 && S_ISDIR(b.st_mode) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool holds_kept_files(const std::string& folder) {
  auto there = [&](const std::string& name) {
    struct stat s;
    return ::lstat((folder + "/" + name).c_str(), &s) == 0;
  };
  auto any_there = [&](const auto& names) { return std::ranges::any_of(names, there); };
  return there(datadisk::file::journal) || any_there(datadisk::file::data_disk_files) ||
         any_there(datadisk::file::checkbook_files) || any_there(program_files);
}

// The file a path ends at: a symbolic link leads on, as a redirection does.
std::string followed(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat s;
    if (::lstat(at.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return at;
    std::array<char, PATH_MAX> target{};
    ssize_t n = ::readlink(at.c_str(), target.data(), target.size() - 1);
    if (n < 0) return at;
    std::string next(target.data(), static_cast<std::size_t>(n));
    std::size_t slash = at.rfind('/');
    at = next.front() == '/' || slash == std::string::npos ? next : at.substr(0, slash + 1) + next;
  }
  return at;
}

void write_all(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(path, "cannot write", errno);
    done += static_cast<std::size_t>(n);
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

OutputPlace output_place(const std::string& path, const std::vector<std::string>& drive_folders) {
  if (path.empty()) refuse(path, "wants a file name");
  if (path.back() == '/') refuse(path, "is a folder; name a file in it");
  OutputPlace place;
  place.target = followed(path);
  struct stat existing;
  place.exists = ::stat(place.target.c_str(), &existing) == 0;
  if (place.exists && S_ISDIR(existing.st_mode)) refuse(path, "is a folder; name a file in it");
  // A device or a pipe would be replaced by the rename, not written to.
  if (place.exists && !S_ISREG(existing.st_mode)) refuse(path, "is not a plain file");
  place.mode = existing.st_mode & 07777;
  const std::string& target = place.target;
  std::size_t slash = target.rfind('/');
  place.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  place.name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string& folder = place.folder;
  const std::string& name = place.name;
  if (name == "." || name == "..") refuse(path, "is a folder; name a file in it");
  struct stat folder_stat;
  if (::stat(folder.c_str(), &folder_stat) != 0) fail(path, "no folder " + folder, errno);
  if (!S_ISDIR(folder_stat.st_mode)) refuse(path, folder + " is not a folder");
  if (kept_name(name)) {
    bool drive = holds_kept_files(folder);
    for (const std::string& d : drive_folders) drive = drive || same_folder(folder_stat, d);
    if (drive) refuse(path, "would replace a data disk's file; choose another name or folder");
  }
  return place;
}

void write_whole_file(const std::string& path, const std::string& bytes,
                      const std::vector<std::string>& drive_folders) {
  const OutputPlace place = output_place(path, drive_folders);
  const std::string& folder = place.folder;
  const std::string& name = place.name;
  const std::string& target = place.target;
  const bool exists = place.exists;

  // A name of our own beside the file, taken afresh; the umask applies.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary =
        folder + "/." + name + ".pwtool-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) fail(path, "cannot create a file in " + folder, errno);
  }
  try {
    // A file replaced keeps who may read it.
    if (exists && ::fchmod(fd, place.mode) != 0) fail(path, "cannot set its mode", errno);
    write_all(fd, bytes, path);
    if (::fsync(fd) != 0) fail(path, "cannot write", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(path, "cannot write", errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail(path, "cannot replace it", errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // The new name lasts once the folder is synced.
  int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) fail(path, "written, but its folder cannot be synced", errno);
  int synced = ::fsync(folder_fd);
  int error = errno;
  ::close(folder_fd);
  if (synced != 0) fail(path, "written, but its folder cannot be synced", error);
}

}  // namespace pwtool
