#pragma once
#include <array>
#include <string>

#include "datadisk/data_disk.hpp"
#include "datadisk/drives.hpp"
#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"

namespace pwsetup {

// The transfer's running totals; they live for the whole run of the utility.
struct TransferTotals {
  // [month][category][sub-account], from 1
  std::array<std::array<std::array<double, 11>, 17>, 13> subaccounts{};
  // [month][item], from 1
  std::array<std::array<float, 19>, 13> items{};
};

struct SetupContext {
  SetupContext(platform::Console& console, datadisk::Drives drives, datadisk::FileOps& file_ops)
      : console(console), drives(std::move(drives)), file_ops(file_ops) {}

  platform::Console& console;
  datadisk::Drives drives;
  datadisk::FileOps& file_ops;
  char program_drive = 0;
  char data_drive = 0;
  TransferTotals totals;

  platform::Screen& screen() { return console.screen(); }
  datadisk::DataDisk data_disk() { return datadisk::DataDisk(file_ops, drives.folder(data_drive)); }
};

}  // namespace pwsetup
