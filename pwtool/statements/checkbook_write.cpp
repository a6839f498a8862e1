/*
 * Guards and carries out the writing of checkbook records to a data disk folder, and turns disk
 * failures into messages that say what state the folder is in. The refusals and the check for a
 * repeated statement only look at what is there. The write itself goes through a journal, so after
 * a failure it looks for that journal, tries to complete it, and then compares the folder's
 * records with those requested before it reports success or failure.
 */
#include "pwtool/statements/checkbook_write.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "budget/sample_disk.hpp"
#include "datadisk/batch.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/error_messages.hpp"
#include "datadisk/file_names.hpp"
#include "pwtool/disk/file_survey.hpp"
#include "pwtool/statements/checkbook_files.hpp"

namespace pwtool {

namespace {

constexpr int ref_complete = 9740;

// Borrows the bytes without copying; the view holds only while the record lives unchanged.
std::string_view view(const datadisk::Bytes& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Whether the journal in the folder is a whole batch, which a later use
// completes; false when it is torn or cannot be read.
bool whole_journal(datadisk::DataDisk& disk) {
  try {
    std::optional<datadisk::Bytes> bytes = disk.read_file(datadisk::file::journal, ref_complete);
    return bytes && datadisk::decode_journal(*bytes).has_value();
  } catch (const datadisk::DiskError&) {
    return false;
  }
}

}  // namespace

std::optional<int> data_disk_year(datadisk::DataDisk& disk) {
  // The digit check comes before stoi, which would throw on a year of blanks; four digits always
  // fit an int.
  std::string year = stored_year_text(disk);
  if (budget::is_sample_disk(year) || year.size() != 4 ||
      !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(year);
}

void refuse_unfinished_write(NamedDisk& hold) {
  if (has_journal(hold.disk()))
    throw ToolError{hold.name() +
                    ": a journal left behind by a write that did not finish, which a read does not complete: "
                    "nothing was read (pwtool check --repair " +
                    hold.name() + ", or a checkbook run with --out, completes it)"};
}

void refuse_folders_for_files(ToolContext& ctx, NamedDisk& hold) {
  for (const std::string& name : {datadisk::file::checkbook_pointer, datadisk::file::checkbook_entries})
    if (ctx.file_ops.folder_status(hold.folder() + "/" + name) == 0)
      throw ToolError{hold.name() + ": " + name + " there is a folder, where the checkbook file " + name +
                      " belongs: move it out of the way"};
}

// Compares counts, not order. For a statement A, A, B, a folder with A, B, C leaves one A wanted
// and gives false; a second A in the folder makes it true.
bool already_held(const std::vector<datadisk::Bytes>& held, const std::vector<datadisk::Bytes>& statement) {
  // Without this an empty statement would leave nothing wanted and count as already held.
  if (statement.empty() || held.empty()) return false;
  std::unordered_map<std::string_view, int> wanted;
  for (const datadisk::Bytes& r : statement) ++wanted[view(r)];
  // Counting stops at zero, since further copies in the folder would push it negative and fail the
  // final test.
  for (const datadisk::Bytes& r : held)
    if (auto it = wanted.find(view(r)); it != wanted.end() && it->second > 0) --it->second;
  return std::all_of(wanted.begin(), wanted.end(), [](const auto& w) { return w.second == 0; });
}

void write_checkbook_said(NamedDisk& hold, const std::vector<datadisk::Bytes>& records) {
  datadisk::DataDisk& disk = hold.disk();
  try {
    write_checkbook_files(disk, records);
    return;
  } catch (const datadisk::DiskError& e) {
    const std::string failed = what_failed(e);
    const std::string next_use =
        "will be completed on the next use (a checkbook run with --out, or pwtool check --repair " +
        hold.name() + ")";
    // Stays empty when even looking for the journal fails, which is a different answer from
    // finding none.
    std::optional<bool> journal;
    try {
      journal = has_journal(disk);
    } catch (const datadisk::DiskError&) {
    }
    const std::string unknown = hold.name() + ": the write was cut short (" + failed +
                                ") and the folder cannot be read now: if the new entries reached the journal "
                                "they " +
                                next_use + ", otherwise nothing was written";
    if (!journal) throw ToolError{unknown};
    if (*journal) {
      // A journal may hold the whole batch, or be torn by the failure before
      // the commit point. Completing or dropping it now spares the person a
      // second run; what the folder then holds tells which it was.
      try {
        disk.recover(ref_complete);
      } catch (const datadisk::DiskError&) {
        // Only a journal that decodes whole supports the promise that the entries are saved;
        // otherwise the message leaves the outcome open.
        if (!whole_journal(disk)) throw ToolError{unknown};
        throw ToolError{hold.name() + ": the write was cut short (" + failed +
                        "), but the new entries are saved in the journal and " + next_use};
      }
    }
    // Without a journal the batch either never reached its commit point or
    // was applied whole.
    std::optional<bool> applied;
    try {
      // The records must match in number, order and content, so a partial result does not pass as
      // applied.
      applied = read_checkbook_records(disk) == records;
    } catch (const datadisk::DiskError&) {
    }
    if (!applied) throw ToolError{unknown};
    // The folder holds what was asked for, so the earlier failure is dropped and the caller sees a
    // normal return.
    if (*applied) return;
    throw ToolError{hold.name() + ": the write failed (" + failed +
                    "): nothing was written, the checkbook files are as they were"};
  }
}

}  // namespace pwtool
