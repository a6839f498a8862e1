#pragma once
#include "datadisk/batch.hpp"

namespace pwtool {

// A sample data disk (year "19XX") holding a made-up, plausible household
// year: names, sub-accounts, budgets and actual amounts for every month,
// comments and remarks, and one month (August) spent beyond its income.
datadisk::Batch demo_disk_batch();

}  // namespace pwtool
