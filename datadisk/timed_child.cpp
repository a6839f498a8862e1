/*
 * Forks, runs the body under an alarm in the child, and turns the child's wait status into a
 * result.
 */
#include "datadisk/timed_child.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace datadisk {

int result_within(int seconds, const std::function<int()>& body) {
  // Output still buffered at the fork would otherwise be written by both processes.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    alarm(static_cast<unsigned>(seconds));
    int result = body();
    std::fflush(nullptr);
    // Leaves without running the exit handlers and static destructors copied from the parent.
    _exit(result);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace datadisk
