#pragma once
#include <string>
#include <vector>

#include "datadisk/batch.hpp"
#include "datadisk/data_disk.hpp"
#include "pwtool/disk/finding.hpp"

namespace pwtool {

// Every month of both kinds: amounts that are not whole, totals that disagree
// with their parts; item 1 or 17 above the sum limit is a note.
std::vector<Finding> amount_findings(datadisk::DataDisk& disk);

// The records whose totals a repair rewrites (only their amount changes),
// and a line for each change; a total with a part that is not a whole number
// is left alone, with a line of its own.
struct TotalsRepair {
  datadisk::Batch batch;
  std::vector<std::string> changes;
  std::vector<std::string> left;
};
TotalsRepair plan_totals_repair(datadisk::DataDisk& disk);

}  // namespace pwtool
