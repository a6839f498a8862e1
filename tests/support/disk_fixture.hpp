#pragma once
#include <initializer_list>

#include "datadisk/records.hpp"
#include "support/drive_folder.hpp"

namespace testing_support {

struct FixtureLine {
  int category, line;
  float amount;
};

// One month saved as the entry screens save it: the lines, their categories'
// sums and the two totals.
void save_month(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month,
                std::initializer_list<FixtureLine> lines);
// An amount written straight into its record, as no entry screen would.
void poke_item_amount(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month, int item,
                      float amount);
void poke_line_amount(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month,
                      int category, int line, float amount);

}  // namespace testing_support
