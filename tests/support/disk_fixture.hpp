#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>

#include "budget/month_sheet.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/file_ops.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"

namespace testing_support {

// One sub-account's amount: by category and line, or by its number (1 to
// 160: 10 x (category - 1) + line).
struct FixtureLine {
  FixtureLine(int category, int line, float amount)
      : index(datadisk::subaccounts_per_category * (category - 1) + line), amount(amount) {}
  FixtureLine(int index, float amount) : index(index), amount(amount) {}
  int index;
  float amount;
};

// The data disk of a test and what fills it: months through the month save,
// as the entry screens save them, and amounts or bytes set straight into
// their records, as no screen would. Its disk lives in memory at /B, or in a
// folder on another file layer (a drive of a drives folder).
class DiskFixture {
 public:
  // A freshly initialised disk in memory at /B.
  explicit DiskFixture(const std::string& year = "1990");
  // The disk in `folder`, as it stands.
  DiskFixture(datadisk::FileOps& ops, std::string folder);
  DiskFixture(const DiskFixture&) = delete;
  DiskFixture& operator=(const DiskFixture&) = delete;

  // Writes a freshly initialised data disk for `year`.
  DiskFixture& initialise(const std::string& year);
  // One month whose lines hold these amounts, the categories their sums and
  // the two totals, saved whole; the sheet as saved.
  budget::MonthSheet month(datadisk::SheetKind kind, int month, std::initializer_list<FixtureLine> lines);
  // The sheet saved with every category flagged.
  void save(budget::MonthSheet& sheet);
  // The amount of an item record or of a sub-account record, as it stands;
  // the record's texts are kept.
  DiskFixture& item(datadisk::SheetKind kind, int month, int item, float amount);
  DiskFixture& line(datadisk::SheetKind kind, int month, int category, int line, float amount);
  // Bytes of a file replaced from `offset`.
  DiskFixture& poke(const std::string& file, std::size_t offset, const datadisk::Bytes& bytes);

  datadisk::ItemRecord read_item(datadisk::SheetKind kind, int month, int item);
  float read_line(datadisk::SheetKind kind, int month, int category, int line);
  // The whole file; empty when it is missing.
  datadisk::Bytes file(const std::string& name);

  datadisk::MemoryFileOps files;  // the layer of a disk in memory
  datadisk::DataDisk disk;

 private:
  datadisk::FileOps& ops_;
};

}  // namespace testing_support
