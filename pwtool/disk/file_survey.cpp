/*
 * Surveys a data disk's files as wholes, without looking at amounts. A table gives each file's
 * record length and count; file_findings compares the stored sizes with it and then judges the
 * year text, while holds_data_disk uses the same table just to see whether anything is there.
 * Files are read through DataDisk, and a missing one comes back as an empty optional rather than
 * an exception.
 */
#include "pwtool/disk/file_survey.hpp"

#include "budget/sample_disk.hpp"
#include "budget/year_text.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/error_messages.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"
#include "pwtool/disk/utf8_text.hpp"

namespace pwtool {

namespace {

constexpr int ref_survey = 9100;

struct FileShape {
  const std::string& name;
  int record_length;
  int records;
};

const FileShape shapes[] = {
    {datadisk::file::year, datadisk::year_length, 1},
    {datadisk::file::item_names, datadisk::item_name_length, datadisk::item_count},
    {datadisk::file::subaccount_names, datadisk::subaccount_name_length, datadisk::subaccount_count},
    {datadisk::file::item_amounts, datadisk::item_record_length, datadisk::item_record_count},
    {datadisk::file::subaccount_amounts, datadisk::amount_record_length, datadisk::subaccount_record_count},
};

}  // namespace

std::vector<Finding> file_findings(datadisk::DataDisk& disk) {
  std::vector<Finding> findings;
  if (has_journal(disk))
    findings.push_back(
        {datadisk::file::journal, 0, "",
         "a journal left behind by a save that did not finish (pwtool check --repair completes it)"});
  for (const FileShape& shape : shapes) {
    std::optional<datadisk::Bytes> bytes;
    // A file that cannot be read becomes a finding and the loop goes on, so one bad file does not
    // hide the state of the others.
    try {
      bytes = disk.read_file(shape.name, ref_survey);
    } catch (const datadisk::DiskError& e) {
      if (e.code() == datadisk::error::disk_not_ready) throw;  // the folder, not the file
      std::optional<std::string> name = datadisk::error_message_for(e.code());
      // The detail says why, a link or a second name, where the number cannot.
      findings.push_back({shape.name, 0, "",
                          "cannot be read: " + (name ? *name : "error") + " (error " +
                              std::to_string(e.code()) + ")" +
                              (e.detail().empty() ? "" : ": " + e.detail())});
      continue;
    }
    // Length times count, so 3840 records of 4 bytes make 15360; a difference of a single byte
    // either way is a finding.
    long long want = static_cast<long long>(shape.record_length) * shape.records;
    if (!bytes)
      findings.push_back({shape.name, 0, "", "missing"});
    else if (static_cast<long long>(bytes->size()) != want)
      findings.push_back({shape.name, 0, "",
                          std::to_string(bytes->size()) + " bytes, not " + std::to_string(want) + " (" +
                              std::to_string(shape.records) + " records of " +
                              std::to_string(shape.record_length) + ")"});
  }
  // A year file that is missing, unreadable or of the wrong size already has its finding, and its
  // text cannot be judged, so the survey ends here.
  for (const Finding& f : findings)
    if (f.file == datadisk::file::year) return findings;
  std::string year = stored_year_text(disk);
  if (!budget::is_typed_year_text(year) && !budget::is_sample_disk(year)) {
    const std::string shown = Utf8Text()(year);
    findings.push_back(
        {datadisk::file::year, 1, "year", "\"" + shown + "\" holds other characters than digits and blanks"});
  }
  return findings;
}

// A disk error from this read is not caught here, so it reaches the caller instead of counting as
// no journal.
bool has_journal(datadisk::DataDisk& disk) {
  return disk.read_file(datadisk::file::journal, ref_survey).has_value();
}

// The history file is not in the table, so it is asked for separately. Sizes do not matter: a
// damaged file still makes the folder count as taken.
bool holds_data_disk(datadisk::DataDisk& disk) {
  if (has_journal(disk) || disk.read_file(datadisk::file::history, ref_survey)) return true;
  for (const FileShape& shape : shapes)
    if (disk.read_file(shape.name, ref_survey)) return true;
  return false;
}

std::string stored_year_text(datadisk::DataDisk& disk) {
  datadisk::RecordFile year = datadisk::open_year_file(disk, false, ref_survey);
  return datadisk::decode_text(year.read_record(1, ref_survey), datadisk::year_length);
}

}  // namespace pwtool
