#pragma once
#include <array>
#include <functional>
#include <string>

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/disk_use.hpp"
#include "datadisk/drives.hpp"
#include "datadisk/file_ops.hpp"
#include "platform/console.hpp"

namespace shell {

struct Position {
  int row = 0;
  int column = 0;
};

inline constexpr int menu_choice_count = 8;

struct Context;
using ScreenRunner = std::function<void(Context&)>;

// The main program's state for one run; indices count from 1.
struct Context {
  Context(platform::Console& console, datadisk::Drives drives, datadisk::FileOps& file_ops)
      : console(console), drives(std::move(drives)), file_ops(file_ops), disk_use(file_ops) {
    disk_use.keep_history({"pwmain", nullptr});  // it never saves to a sample disk
  }

  platform::Console& console;
  datadisk::Drives drives;
  datadisk::FileOps& file_ops;
  // Held from the answered data-disk prompt until the program ends or asks again.
  datadisk::DiskUse disk_use;

  char program_drive = 0;
  char data_drive = 0;
  budget::Numbered<std::string, menu_choice_count> menu_texts;
  budget::Numbered<std::string, budget::item_count> item_labels;
  budget::Numbered<std::string, budget::month_count> month_texts;
  budget::Numbered<std::string, budget::month_count> month_names;
  std::string year_text;
  budget::NameTables names;

  int menu_choice = 0;
  bool menu_framed = false;
  bool selection_made = false;
  int left_margin = 4;
  int display_adapter = 0;
  bool overlay_open = false;

  // The screens of menu choices 1 to 8; an empty one returns at once.
  budget::Numbered<ScreenRunner, menu_choice_count> screens;

  platform::Screen& screen() { return console.screen(); }
  datadisk::DataDisk data_disk() { return disk_use.disk(drives.folder(data_drive)); }
};

}  // namespace shell
