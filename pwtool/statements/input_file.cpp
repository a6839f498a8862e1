#include "pwtool/statements/input_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "pwtool/tool_context.hpp"

namespace pwtool {

std::string read_input_file(const std::string& path, std::size_t limit, const std::string& what) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ToolError{path + ": the " + what + " cannot be read (" + std::strerror(errno ? errno : ENOENT) +
                    ")"};
  std::string bytes(limit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) throw ToolError{path + ": the " + what + " cannot be read"};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > limit)
    throw ToolError{path + ": the " + what + " is larger than " + std::to_string(limit >> 20) + " MB"};
  return bytes;
}

void refuse_at(const std::string& path, int line, const std::string& what) {
  throw ToolError{path + " line " + std::to_string(line) + ": " + what};
}

}  // namespace pwtool
