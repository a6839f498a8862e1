#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"

namespace pwtool {

// The command-line companion: `pwtool SUBCOMMAND ...`. Returns the exit
// status: 0 done, 1 findings, 2 a bad command line or an input it refuses.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        datadisk::FileOps& file_ops = datadisk::real_file_ops());

}  // namespace pwtool
