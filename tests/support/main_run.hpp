#pragma once
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"

namespace testing_support {

// Runs the main program until the script ends (-1) or the program does.
int run_main(platform::ScriptedConsole& console, const std::vector<std::string>& args,
             datadisk::FileOps& ops = datadisk::real_file_ops());

// Drives A and B in memory below /drives: the screen texts and a fresh data disk.
void lay_memory_drives(datadisk::MemoryFileOps& memory);

// Reads the records of a data disk in drive B.
struct DiskReader {
  const DriveFolder& drives;
  datadisk::ItemRecord item(datadisk::SheetKind kind, int month, int item) const;
  float line(datadisk::SheetKind kind, int month, int category, int line) const;
};

}  // namespace testing_support
