#pragma once
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"

namespace pwtool_testing {

// What a run of the tool gave: its status and its two streams.
struct Outcome {
  int status;
  std::string out, err;
  bool operator==(const Outcome&) const = default;
};

// The tool run in the test's process on `ops`.
Outcome run_tool(const std::vector<std::string>& args, datadisk::FileOps& ops = datadisk::real_file_ops());

}  // namespace pwtool_testing
