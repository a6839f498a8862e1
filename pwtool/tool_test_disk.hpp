#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "budget/month_sheet.hpp"
#include "budget/test_disk.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/memory_file_ops.hpp"

namespace pwtool_testing {

struct Outcome {
  int status;
  std::string out, err;
};

// Data disks in memory: /B a fresh one for `year`, /N an empty folder.
struct ToolDisk : budget::TestDisk {
  explicit ToolDisk(const std::string& year = "1990");

  // One month of one kind through the month save: {index of the 160, amount}.
  budget::MonthSheet month(datadisk::SheetKind kind, int m,
                           std::initializer_list<std::pair<int, float>> lines);
  void save(budget::MonthSheet& sheet);

  // The amount bytes of a record of pwdata3 or pwdata4 set as they stand.
  void set_item_amount(datadisk::SheetKind kind, int m, int item, float amount);
  void set_line_amount(datadisk::SheetKind kind, int m, int category, int line, float amount);

  Outcome tool(const std::vector<std::string>& args);
  std::map<std::string, std::vector<std::uint8_t>> snapshot() const;
};

// RFC 4180 rows, parsed with libcsv.
std::vector<std::vector<std::string>> parse_csv(const std::string& text);

}  // namespace pwtool_testing
