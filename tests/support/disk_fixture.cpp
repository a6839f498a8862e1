/*
 * Builds and inspects data disks for tests along two paths. Whole months go through the budget
 * code's save, while single amounts are encoded and written by `poke` straight at a byte offset,
 * past the disk's commit. Both paths and the reads use the same file layer and folder. A disk must
 * be initialised before amounts are poked, since `poke` opens files without creating them.
 */
#include "support/disk_fixture.hpp"

#include <fcntl.h>

#include <stdexcept>

#include "budget/index.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/initial_contents.hpp"
#include "datadisk/record_layout.hpp"

namespace testing_support {

using datadisk::SheetKind;

// `files` is declared before `disk`, so the memory layer is built before the disk is handed it.
// The folder is added before `initialise` commits into it.
DiskFixture::DiskFixture(const std::string& year) : disk(files, "/B"), ops_(files) {
  files.add_folder("/B");
  initialise(year);
}

// `files` plays no part in this disk. `ops` is kept by reference and must outlive the fixture.
DiskFixture::DiskFixture(datadisk::FileOps& ops, std::string folder)
    : disk(ops, std::move(folder)), ops_(ops) {}

DiskFixture& DiskFixture::initialise(const std::string& year) {
  disk.commit(datadisk::initialisation_batch(year, 0), 0);
  return *this;
}

budget::MonthSheet DiskFixture::month(SheetKind kind, int month, std::initializer_list<FixtureLine> lines) {
  budget::MonthSheet sheet;
  budget::clear_sheet(sheet, kind, month);
  // A line given as {2, 1, 40} arrives with index 10 x (2 - 1) + 1 = 11. Where an index comes
  // twice, the later amount stands.
  for (const FixtureLine& l : lines) sheet.subaccount_amounts[budget::at(l.index)] = l.amount;
  // Summed only when all the amounts are in; a sum taken earlier would miss later lines.
  for (int c = 1; c <= datadisk::category_count; ++c) budget::apply_category_sum(sheet, c);
  save(sheet);
  return sheet;
}

void DiskFixture::save(budget::MonthSheet& sheet) {
  // The flags are set in the caller's own sheet, so that the save does not depend on which
  // categories were touched.
  sheet.save_flags.fill(true);
  budget::save_sheet(disk, sheet, false);
}

// Sets this one amount and recomputes nothing, so items 17 and 18 of the month can stop agreeing
// with the rest.
DiskFixture& DiskFixture::item(SheetKind kind, int month, int item, float amount) {
  // The amount is the record's first field.
  std::size_t record = static_cast<std::size_t>(datadisk::item_record(kind, month, item) - 1);
  // Records count from 1 and offsets from 0: record 3 starts at 2 x item_record_length.
  return poke(datadisk::file::item_amounts, record * datadisk::item_record_length,
              datadisk::encode_amount(amount, 0));
}

// The category's amount in the item file is left alone, so the two files can be made to disagree.
DiskFixture& DiskFixture::line(SheetKind kind, int month, int category, int line, float amount) {
  std::size_t record = static_cast<std::size_t>(datadisk::subaccount_record(kind, month, category, line) - 1);
  return poke(datadisk::file::subaccount_amounts, record * datadisk::amount_record_length,
              datadisk::encode_amount(amount, 0));
}

DiskFixture& DiskFixture::poke(const std::string& file, std::size_t offset, const datadisk::Bytes& bytes) {
  int folder = ops_.open_folder(disk.folder());
  // A folder that failed to open passes its negative result on as `fd`, which skips the write. The
  // throw waits until whatever was opened is closed.
  int fd = folder < 0 ? folder : ops_.open(folder, file, O_RDWR);
  bool ok = fd >= 0 &&
            datadisk::pwrite_all(ops_, fd, bytes.data(), bytes.size(), static_cast<long long>(offset)) == 0 &&
            ops_.fsync(fd) == 0;
  if (fd >= 0) ops_.close(fd);
  if (folder >= 0) ops_.close(folder);
  if (!ok) throw std::runtime_error("cannot poke " + disk.path(file));
  return *this;
}

datadisk::ItemRecord DiskFixture::read_item(SheetKind kind, int month, int item) {
  return datadisk::decode_item_record(disk.read_record(datadisk::file::item_amounts,
                                                       datadisk::item_record_length,
                                                       datadisk::item_record(kind, month, item), 0));
}

float DiskFixture::read_line(SheetKind kind, int month, int category, int line) {
  return datadisk::decode_amount(
      disk.read_record(datadisk::file::subaccount_amounts, datadisk::amount_record_length,
                       datadisk::subaccount_record(kind, month, category, line), 0));
}

datadisk::Bytes DiskFixture::file(const std::string& name) {
  return disk.read_file(name, 0).value_or(datadisk::Bytes{});
}

}  // namespace testing_support
