#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/plain_answer.hpp"

namespace platform {

using PlainCheck = std::function<std::optional<PlainAnswer>(const std::vector<std::string>&)>;
using ProgramRun = std::function<int(Console&, const std::vector<std::string>&)>;

// A program's main: answers a command line that needs no screen, else runs
// the program on the terminal and gives the terminal back on the way out.
int terminal_main(const char* name, int argc, char** argv, const PlainCheck& plain, const ProgramRun& run);

}  // namespace platform
