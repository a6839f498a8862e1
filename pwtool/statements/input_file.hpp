#pragma once
#include <cstddef>
#include <string>

namespace pwtool {

// The bytes of a file the command reads (a statement, a rules file);
// refuses one that cannot be read or is larger than `limit` bytes.
std::string read_input_file(const std::string& path, std::size_t limit, const std::string& what);

// Refuses what line `line` (from 1) of input file `path` holds.
[[noreturn]] void refuse_at(const std::string& path, int line, const std::string& what);

}  // namespace pwtool
