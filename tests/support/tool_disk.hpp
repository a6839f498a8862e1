#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/disk_fixture.hpp"
#include "support/tool_run.hpp"

namespace pwtool_testing {

// Data disks in memory: /B a fresh one for `year`, /N an empty folder; and
// the tool run on them.
struct ToolDisk : testing_support::DiskFixture {
  explicit ToolDisk(const std::string& year = "1990");

  Outcome tool(const std::vector<std::string>& args);
  std::map<std::string, std::vector<std::uint8_t>> snapshot() const;
};

// RFC 4180 rows, parsed with libcsv.
std::vector<std::vector<std::string>> parse_csv(const std::string& text);

}  // namespace pwtool_testing
