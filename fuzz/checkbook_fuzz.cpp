// Any checkbook files on the data disk, transferred by the utility: the
// checkbook is only read, the budget side stays as it was, and every month
// written holds its totals.
#include <algorithm>

#include "datadisk/file_names.hpp"
#include "pwsetup/program.hpp"
#include "support/fuzz_drives.hpp"
#include "support/watched_console.hpp"
#include "support/month_totals_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using datadisk::Bytes;
  // Bytes 0 and 1: the pointer's count; the rest: the entries.
  Bytes pointer = {size > 0 ? data[0] : std::uint8_t{0}, size > 1 ? data[1] : std::uint8_t{0}, ' ', ' ', ' ', ' '};
  Bytes entries(data + std::min<std::size_t>(size, 2), data + size);
  fuzzing::MemoryDrives drives;
  drives.put("B/" + datadisk::file::checkbook_pointer, pointer);
  drives.put("B/" + datadisk::file::checkbook_entries, entries);
  testing_support::WatchedConsole console;
  // Title, drives A and B, menu choice 3 with one checkbook disk, and back.
  console.type(" a\rb\rn\r3\ry\r y\r n\r  ");
  try {
    pwsetup::run(console, drives.setup_args(), drives.ops(), "/nonexistent/bin");
  } catch (const platform::ScriptEnded&) {
  }
  fuzzing::require(console.fault().empty(), console.fault());
  fuzzing::require(*drives.contents("B/" + datadisk::file::checkbook_pointer) == pointer &&
                       *drives.contents("B/" + datadisk::file::checkbook_entries) == entries,
                   "the checkbook was written");
  const Bytes& items = *drives.contents("B/" + datadisk::file::item_amounts);
  const Bytes& lines = *drives.contents("B/" + datadisk::file::subaccount_amounts);
  const auto& fresh = fuzzing::fresh_data_disk();
  // The budget sheet is the first half of each file.
  auto budget_kept = [&](const std::string& name, const Bytes& now) {
    const Bytes& was = fresh.at(name);
    return now.size() == was.size() && std::equal(was.begin(), was.begin() + static_cast<long>(was.size() / 2),
                                                  now.begin());
  };
  fuzzing::require(budget_kept(datadisk::file::item_amounts, items) &&
                       budget_kept(datadisk::file::subaccount_amounts, lines),
                   "the transfer changed the budget");
  fuzzing::require(testing_support::month_totals_problem(items).empty(),
                   testing_support::month_totals_problem(items));
  return 0;
}
