#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"
#include "platform/plain_answer.hpp"

namespace pwmain {

// For a command line that needs no screen (--help, a bad one).
std::optional<platform::PlainAnswer> answer_without_screen(const std::vector<std::string>& args);

// The whole main program: `PROGRAM_DRIVE DATA_DRIVE [--drives DIR] [--drive X=DIR]...`.
int run(platform::Console& console, const std::vector<std::string>& args,
        datadisk::FileOps& file_ops = datadisk::real_file_ops());

}  // namespace pwmain
