#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"
#include "platform/plain_answer.hpp"

namespace pwsetup {

// For a command line that needs no screen (--help, a bad one).
std::optional<platform::PlainAnswer> answer_without_screen(const std::vector<std::string>& args);

// The whole utility: `[--drives DIR] [--drive X=DIR]...`. `program_folder`
// is where the built or installed programs are (for a new drives folder).
int run(platform::Console& console, const std::vector<std::string>& args,
        datadisk::FileOps& file_ops = datadisk::real_file_ops(), const std::string& program_folder = "");

}  // namespace pwsetup
