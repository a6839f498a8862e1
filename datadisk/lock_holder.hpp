#pragma once
#include <sys/types.h>

#include <string>

namespace datadisk {

// The process whose flock() holds the file `device`/`inode`, from the
// kernel's table of locks ("/proc/locks" text): its pid, or 0 when none is
// listed.
long flock_holder_pid(const std::string& locks_text, dev_t device, ino_t inode);

// "process 812 (pwsetup)" for the holder of the folder open as `folder_fd`,
// "" when the system does not tell.
std::string describe_flock_holder(int folder_fd);

}  // namespace datadisk
