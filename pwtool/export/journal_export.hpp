#pragma once
#include <string>

#include "pwtool/disk/disk_hold.hpp"

namespace pwtool {

// What a journal export was asked for: its format ("ledger", "beancount",
// or empty for none), its commodity and the year given for its dates.
struct JournalChoice {
  std::string format;
  std::string commodity;
  bool year_given = false;
  std::string year;

  bool wanted() const { return !format.empty(); }
};

// The journal options checked against the format and report before the disk
// is read; a misfit is a ToolError.
JournalChoice journal_choice(const std::string& format, const std::string& report,
                             const std::string* commodity, const std::string* year);

// Every amount of the disk as the chosen journal.
std::string journal_text(DiskHold& hold, const JournalChoice& choice);

}  // namespace pwtool
