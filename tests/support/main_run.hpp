#pragma once
#include <string>
#include <vector>

#include "datadisk/file_ops.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/disk_fixture.hpp"
#include "support/drive_folder.hpp"

namespace testing_support {

// Runs the main program until the script ends (-1) or the program does.
int run_main(platform::ScriptedConsole& console, const std::vector<std::string>& args,
             datadisk::FileOps& ops = datadisk::real_file_ops());

// Drives A and B in memory below /drives: the screen texts and a fresh data disk.
void lay_memory_drives(datadisk::MemoryFileOps& memory);

// A drives folder whose drive B holds a fresh data disk, the disk's fixture,
// and the main program run on them.
struct MainDisk {
  explicit MainDisk(const std::string& year = "1987");
  DriveFolder drives;
  DiskFixture disk;  // drive B's
  int run(platform::ScriptedConsole& console) const { return run_main(console, drives.main_args()); }
};

}  // namespace testing_support
