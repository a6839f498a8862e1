/*
 * Reads a whole input file into memory within a size limit, and words the errors that point at a
 * line of such a file. Failures are thrown as ToolError, with the path in front.
 */
#include "pwtool/statements/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string read_input_file(const std::string& path, std::size_t limit, const std::string& what) {
  // O_NONBLOCK keeps the open from hanging on a named pipe without a writer, which is refused as
  // no regular file further on.
  Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) throw ToolError{path + ": the " + what + " cannot be read (" + std::strerror(errno) + ")"};
  struct stat st {};
  // Asks the open descriptor and not the path, so the file checked is the one read.
  if (::fstat(in.fd, &st) != 0)
    throw ToolError{path + ": the " + what + " cannot be read (" + std::strerror(errno) + ")"};
  if (S_ISDIR(st.st_mode)) throw ToolError{path + ": a folder, not a " + what + ": name the file itself"};
  if (!S_ISREG(st.st_mode)) throw ToolError{path + ": not a file: the " + what + " must be a regular file"};
  if (static_cast<unsigned long long>(st.st_size) > limit)
    throw ToolError{path + ": the " + what + " is larger than " + std::to_string(limit >> 20) +
                    " MB: split it into smaller files"};
  // As large as the file says, and no larger: a file that grows meanwhile
  // is read as far as it was.
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(in.fd, bytes.data() + got, bytes.size() - got);
    // A signal interrupted the read before any data came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ToolError{path + ": the " + what + " cannot be read (" + std::strerror(errno) + ")"};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Drops the zero bytes left over when the file shrank meanwhile.
  bytes.resize(got);
  return bytes;
}

void refuse_at(const std::string& path, int line, const std::string& what) {
  throw ToolError{path + " line " + std::to_string(line) + ": " + what};
}

}  // namespace pwtool
