#pragma once
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"

namespace pwmain {

// The whole main program: `PROGRAM_DRIVE DATA_DRIVE [--drives DIR] [--drive X=DIR]...`.
int run(platform::Console& console, const std::vector<std::string>& args,
        datadisk::FileOps& file_ops = datadisk::real_file_ops());

}  // namespace pwmain
