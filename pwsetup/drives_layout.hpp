#pragma once
#include <string>

namespace pwsetup {

// Lays out a drives folder that does not exist yet: A a program disk whose
// `pwmain` and `sdata` link to the installed or built files beside
// `program_folder`, B an empty folder. An error text, or "".
std::string lay_out_drives(const std::string& drives_folder, const std::string& program_folder);

// The folder of the running program.
std::string running_program_folder();

}  // namespace pwsetup
