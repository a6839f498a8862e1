#include "support/disk_fixture.hpp"

#include <algorithm>

#include "budget/month_sheet.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"

namespace testing_support {

void save_month(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month,
                std::initializer_list<FixtureLine> lines) {
  datadisk::DataDisk disk(datadisk::real_file_ops(), drives.drive(letter).string());
  budget::MonthSheet sheet;
  budget::clear_sheet(sheet, kind, month);
  for (const FixtureLine& l : lines) sheet.line(l.category, l.line) = l.amount;
  for (int c = 1; c <= datadisk::category_count; ++c) budget::apply_category_sum(sheet, c);
  sheet.save_flags.fill(true);
  budget::save_sheet(disk, sheet, false);
}

void poke_item_amount(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month, int item,
                      float amount) {
  datadisk::Bytes all = drives.read(letter, datadisk::file::item_amounts);
  datadisk::Bytes mbf = datadisk::encode_amount(amount, 0);
  long start = static_cast<long>(datadisk::item_record(kind, month, item) - 1) * datadisk::item_record_length;
  std::copy(mbf.begin(), mbf.end(), all.begin() + start);
  drives.write(letter, datadisk::file::item_amounts, all);
}

void poke_line_amount(const DriveFolder& drives, char letter, datadisk::SheetKind kind, int month,
                      int category, int line, float amount) {
  datadisk::Bytes all = drives.read(letter, datadisk::file::subaccount_amounts);
  datadisk::Bytes mbf = datadisk::encode_amount(amount, 0);
  long start = static_cast<long>(datadisk::subaccount_record(kind, month, category, line) - 1) * 4;
  std::copy(mbf.begin(), mbf.end(), all.begin() + start);
  drives.write(letter, datadisk::file::subaccount_amounts, all);
}

}  // namespace testing_support
