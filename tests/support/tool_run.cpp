/*
 * Runs the tool with string streams in place of the real ones and returns what they caught.
 */
#include "support/tool_run.hpp"

#include <sstream>

#include "pwtool/run.hpp"

namespace pwtool_testing {

Outcome run_tool(const std::vector<std::string>& args, datadisk::FileOps& ops) {
  std::ostringstream out, err;
  int status = pwtool::run(args, out, err, ops);
  return {status, out.str(), err.str()};
}

}  // namespace pwtool_testing
