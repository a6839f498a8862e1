#pragma once
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "platform/scripted_console.hpp"

namespace testing_support {

// Keys from the title screen through the drive dialog (A, B) to the menu.
inline const std::string to_utility_menu = platform::answers({" a", "b", "n"});

// Runs the utility until the script ends (-1) or it hands over (0).
int run_setup(platform::ScriptedConsole& console, const std::vector<std::string>& args,
              datadisk::FileOps& ops = datadisk::real_file_ops());

}  // namespace testing_support
