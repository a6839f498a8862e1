#pragma once
#include <string>

#include "datadisk/drives.hpp"

namespace pwsetup {

// Makes the drives folder ready before the first screen. A folder that does
// not exist yet, or exists but is empty, is laid out: A a program disk whose
// `pwmain` and `sdata` link to the installed or built files beside
// `program_folder`, B an empty folder. In a folder already laid out, the
// links `pwmain` and `sdata` of its own A that dangle or lead to another
// build are pointed at this one; real files, and a drive mapped elsewhere,
// are never touched. A folder named on the command line (`given`) is made
// only where its parent exists, so a mistyped path is refused; the default
// one is made with its parents. An error text, or "".
std::string lay_out_drives(const datadisk::Drives& drives, bool given, const std::string& program_folder);

// The folder of the running program.
std::string running_program_folder();

}  // namespace pwsetup
