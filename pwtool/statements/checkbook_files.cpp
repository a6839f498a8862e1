/*
 * Keeps the checkbook's entries on a data disk as two files: pointer, whose one record counts the
 * entries, and lkdata, which holds them one after another in records of equal length. Reading goes
 * by the count and cuts that many records out of lkdata, after refusing a count that lkdata cannot
 * fill. Writing checks that the list can be counted, then puts both files and their sizes into one
 * batch and commits it once.
 */
#include "pwtool/statements/checkbook_files.hpp"

#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"
#include "pwtool/disk/tool_context.hpp"

namespace pwtool {

namespace {
constexpr int ref_read = 9710;
constexpr int ref_write = 9720;
}  // namespace

std::vector<datadisk::Bytes> read_checkbook_records(datadisk::DataDisk& disk) {
  using namespace datadisk;
  std::optional<Bytes> pointer = disk.read_file(file::checkbook_pointer, ref_read);
  std::optional<Bytes> entries = disk.read_file(file::checkbook_entries, ref_read);
  const std::string where = disk.folder() + ": ";
  const std::string fix = ": a run without --append writes both files anew";
  if (!pointer && !entries) return {};
  if (!pointer)
    throw ToolError{where + "lkdata is there but pointer, which counts its entries, is missing" + fix};
  if (pointer->size() < static_cast<std::size_t>(pointer_record_length))
    throw ToolError{where + "pointer is shorter than its record of 6 bytes" + fix};
  int count = decode_pointer_count(pointer);
  // The sign is tested before the count is cast to size_t below, where -1 would become a huge
  // number.
  if (count < 0) throw ToolError{where + "pointer counts " + std::to_string(count) + " entries" + fix};
  // Part of a record does not count: 150 bytes at 61 each hold 2. A missing lkdata holds 0, which
  // agrees with a count of 0 and gives an empty list; with a higher count the next check throws,
  // so the loop does not dereference an absent file.
  std::size_t held = entries ? entries->size() / entry_record_length : 0;
  if (held < static_cast<std::size_t>(count))
    throw ToolError{where + "pointer counts " + std::to_string(count) + " entries but lkdata holds " +
                    std::to_string(held) + fix};
  std::vector<Bytes> records;
  for (int r = 0; r < count; ++r) {
    auto begin = entries->begin() + static_cast<long>(r) * entry_record_length;
    records.emplace_back(begin, begin + entry_record_length);
  }
  return records;
}

bool holds_checkbook_files(datadisk::DataDisk& disk) {
  using namespace datadisk;
  return disk.read_file(file::checkbook_pointer, ref_read) || disk.read_file(file::checkbook_entries, ref_read);
}

void require_countable(std::size_t entries) {
  if (entries > static_cast<std::size_t>(datadisk::largest_entry_count))
    throw ToolError{std::to_string(entries) + " entries are more than a checkbook disk counts (" +
                    std::to_string(datadisk::largest_entry_count) +
                    "): split the statements over two checkbook disks"};
}

void write_checkbook_files(datadisk::DataDisk& disk, const std::vector<datadisk::Bytes>& records) {
  using namespace datadisk;
  require_countable(records.size());
  Batch batch;
  batch.write(file::checkbook_pointer, pointer_record_length, 1,
              encode_pointer_record(static_cast<int>(records.size())));
  batch.set_size(file::checkbook_pointer, pointer_record_length);
  for (std::size_t r = 0; r < records.size(); ++r)
    batch.write(file::checkbook_entries, entry_record_length, static_cast<int>(r + 1), records[r]);
  // The size follows from the new list, 2 records of 61 bytes making 122, so that a shorter list
  // leaves no old entries behind its end.
  batch.set_size(file::checkbook_entries, static_cast<long long>(records.size()) * entry_record_length);
  batch.describe("checkbook --out: checkbook files written");
  disk.commit(batch, ref_write);
}

}  // namespace pwtool
