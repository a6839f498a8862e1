/*
 * Carries the console, the drives and the disk hold that the utility's screens share.
 */
#pragma once
#include <array>
#include <string>

#include "budget/sample_disk.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/disk_use.hpp"
#include "datadisk/drives.hpp"
#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"

namespace pwsetup {

struct SetupContext {
  SetupContext(platform::Console& console, datadisk::Drives drives, datadisk::FileOps& file_ops)
      : console(console), drives(std::move(drives)), file_ops(file_ops), disk_use(file_ops) {
    disk_use.keep_history({"pwsetup", budget::is_sample_disk});
  }

  // Held by reference, as file_ops is, so both must outlive the context.
  platform::Console& console;
  datadisk::Drives drives;
  datadisk::FileOps& file_ops;
  // Held for one initialisation or one transfer.
  datadisk::DiskUse disk_use;
  char program_drive = 0;
  // 0 until a drive is chosen; data_disk() needs it set, and looks the folder up afresh at each
  // call.
  char data_drive = 0;

  platform::Screen& screen() { return console.screen(); }
  datadisk::DataDisk data_disk() { return disk_use.disk(drives.folder(data_drive)); }
};

}  // namespace pwsetup
