/*
 * Gives record-level access to the files of a data disk, putting off disk work until a record or
 * an existence test is asked for. Reads pass through `open`, which settles once whether the file
 * is there, then are served from the bytes read at the start, with the descriptor as fallback for
 * later records. The functions at the end fix each file's name, record length and record count.
 */
#include "datadisk/openers.hpp"

#include "datadisk/file_names.hpp"
#include "datadisk/record_layout.hpp"

namespace datadisk {

RecordFile::~RecordFile() {
  if (fd_ >= 0) disk_.close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : disk_(other.disk_),
      name_(std::move(other.name_)),
      length_(other.length_),
      records_(other.records_),
      opened_(other.opened_),
      fd_(other.fd_),
      start_(std::move(other.start_)) {
  // The moved-from object gives up the descriptor; otherwise both destructors would close it.
  other.fd_ = -1;
  other.opened_ = Opened::Not;
}

void RecordFile::open(int reference) {
  if (opened_ != Opened::Not) return;
  // An earlier read settles existence without a descriptor. fd_ then stays -1, and `read_record`
  // opens the file only if it needs more than these bytes.
  if ((start_ = disk_.read_before(name_, span()))) {
    opened_ = start_->bytes ? Opened::Yes : Opened::Missing;
    return;
  }
  fd_ = disk_.open_for_reading(name_, reference);
  opened_ = fd_ >= 0 ? Opened::Yes : Opened::Missing;
  if (fd_ < 0) disk_.note_missing(name_);
}

void RecordFile::require(int reference) {
  open(reference);
  if (opened_ == Opened::Missing) throw DiskError(error::file_not_found, reference);
}

std::optional<Bytes> RecordFile::read_record(int n, int reference) {
  open(reference);
  if (opened_ == Opened::Missing) return std::nullopt;
  if (!start_) start_ = disk_.read_start(fd_, name_, span(), reference);
  const Bytes& bytes = *start_->bytes;
  // Record n ends at byte n * length_: with 154-byte records, record 2 covers bytes 154 to 307.
  // The 64-bit product keeps a large n from overflowing before the comparison.
  long long end = static_cast<long long>(n) * length_;
  if (n >= 1 && end <= static_cast<long long>(bytes.size()))
    return Bytes(bytes.begin() + (end - length_), bytes.begin() + end);
  if (n >= 1 && start_->whole) return std::nullopt;  // past the end of the file
  // Beyond the records of the layout: this one alone.
  if (fd_ < 0 && (fd_ = disk_.open_for_reading(name_, reference)) < 0) return std::nullopt;
  return disk_.read_record_at(fd_, length_, n, reference);
}

RecordFile open_year_file(DataDisk& disk, bool existence_test, int reference) {
  RecordFile f(disk, file::year, year_length, 1);
  if (existence_test) f.require(reference);
  return f;
}

RecordFile open_item_names(DataDisk& disk) {
  return RecordFile(disk, file::item_names, item_name_length, item_count);
}

RecordFile open_subaccount_names(DataDisk& disk) {
  return RecordFile(disk, file::subaccount_names, subaccount_name_length, subaccount_count);
}

RecordFile open_item_amounts(DataDisk& disk) {
  return RecordFile(disk, file::item_amounts, item_record_length, item_record_count);
}

RecordFile open_subaccount_amounts(DataDisk& disk) {
  return RecordFile(disk, file::subaccount_amounts, amount_record_length, subaccount_record_count);
}

RecordFile open_checkbook_pointer(DataDisk& disk) {
  return RecordFile(disk, file::checkbook_pointer, pointer_record_length, 1);
}

RecordFile open_checkbook_entries(DataDisk& disk, int reference) {
  RecordFile f(disk, file::checkbook_entries, entry_record_length, largest_entry_count);
  f.require(reference);
  return f;
}

}  // namespace datadisk
