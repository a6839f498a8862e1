/*
 * Finds which process holds a flock on an open folder by matching the folder's device and inode
 * against the lines of /proc/locks, then looks up the process name. Parsing is kept apart from
 * reading, so it can work on any text.
 */
#include "datadisk/lock_holder.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

namespace datadisk {

long flock_holder_pid(const std::string& locks_text, dev_t device, ino_t inode) {
  // A line: "1: FLOCK  ADVISORY  WRITE 812 08:01:1234 0 EOF"; waiters show
  // "->" after the number and do not hold the lock.
  std::istringstream lines(locks_text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string number, kind, mode, access, id;
    long pid = 0;
    // For a waiter the "->" lands in kind, so this one test drops waiters along with locks of
    // other kinds.
    if (!(words >> number >> kind >> mode >> access >> pid >> id) || kind != "FLOCK") continue;
    unsigned major_number = 0, minor_number = 0;
    unsigned long long inode_number = 0;
    // Device numbers are hexadecimal and the inode is decimal: 08:01:1234 is major 8, minor 1,
    // inode 1234.
    if (std::sscanf(id.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode_number) != 3) continue;
    if (major_number == major(device) && minor_number == minor(device) && inode_number == inode) return pid;
  }
  return 0;
}

std::string describe_flock_holder(int folder_fd) {
  struct stat st {};
  if (::fstat(folder_fd, &st) != 0) return "";
  std::ifstream locks("/proc/locks");
  std::stringstream text;
  text << locks.rdbuf();
  long pid = flock_holder_pid(text.str(), st.st_dev, st.st_ino);
  if (pid <= 0) return "";
  std::string name;
  // If the process has ended meanwhile, name stays empty and only the number is reported.
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace datadisk
