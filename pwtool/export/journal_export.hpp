#pragma once
#include <string>

#include "pwtool/disk/named_disk.hpp"
#include "pwtool/export/export_request.hpp"

namespace pwtool {

// --commodity as each journal's program takes it, refused as a ToolError
// before the disk is read.
void check_ledger_options(const ExportRequest& request);
void check_beancount_options(const ExportRequest& request);

// Every amount of the disk as a journal of ledger and hledger, or as a
// Beancount file, dated in the disk's year or --year.
std::string ledger_export(NamedDisk& hold, const ExportRequest& request);
std::string beancount_export(NamedDisk& hold, const ExportRequest& request);

}  // namespace pwtool
