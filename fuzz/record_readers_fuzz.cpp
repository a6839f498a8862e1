// Every record reader on bytes of any length, also through a data disk
// file of those bytes: nothing crashes, and what a reader takes in writes
// back to bytes that read the same.
#include <algorithm>
#include <cmath>

#include "datadisk/data_disk.hpp"
#include "datadisk/disk_error.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/mbf.hpp"
#include "datadisk/openers.hpp"
#include "datadisk/record_layout.hpp"
#include "datadisk/records.hpp"
#include "support/fuzz_drives.hpp"

namespace {

using datadisk::Bytes;

// Written back, `a` reads as `b`: a value too small for a float's normal
// range is written as zero.
bool same(float a, float b) {
  // The order of the arguments matters: a subnormal 1e-40 may read back as 0, but 0 may not read
  // back as 1e-40. NaN needs its own test because it never equals itself.
  return a == b || (std::isnan(a) && std::isnan(b)) || (std::fpclassify(a) == FP_SUBNORMAL && b == 0);
}

// Decodes first and compares only the decoded values, since different bytes may stand for the same
// record.
void check_item_record(const std::optional<Bytes>& bytes) {
  datadisk::ItemRecord r = datadisk::decode_item_record(bytes);
  Bytes out;
  try {
    out = datadisk::encode_item_record(r, 0);
  } catch (const datadisk::DiskError& e) {
    // Overflow is the one accepted failure: the bytes can hold an amount that has no encoded form.
    // Any other code stops the run.
    fuzzing::require(e.code() == datadisk::error::overflow, "an item record fails to encode");
    return;
  }
  fuzzing::require(out.size() == static_cast<std::size_t>(datadisk::item_record_length), "item record length");
  datadisk::ItemRecord back = datadisk::decode_item_record(out);
  fuzzing::require(same(r.amount, back.amount) && back.comment == r.comment && back.remarks == r.remarks,
                   "an item record does not read back");
}

// Same round trip for a bare amount. The check can sit inside the try because a failed require
// aborts rather than throws, so the handler cannot swallow it.
void check_amount(const std::optional<Bytes>& bytes) {
  float a = datadisk::decode_amount(bytes);
  try {
    fuzzing::require(same(a, datadisk::decode_amount(datadisk::encode_amount(a, 0))),
                     "an amount does not read back");
  } catch (const datadisk::DiskError& e) {
    fuzzing::require(e.code() == datadisk::error::overflow, "an amount fails to encode");
  }
}

void check_ledger_entry(const std::optional<Bytes>& bytes) {
  std::optional<datadisk::LedgerEntry> e = datadisk::decode_ledger_entry(bytes);
  // No entry is a valid answer for these bytes, and then there is nothing to write back.
  if (!e) return;
  // The fields keep their fixed widths whatever the input was.
  fuzzing::require(e->date.size() == 6 && e->code.size() == 4, "ledger entry fields");
  try {
    std::optional<datadisk::LedgerEntry> back =
        datadisk::decode_ledger_entry(datadisk::encode_ledger_entry(*e, 0));
    // Unlike the item amounts, this amount must come back exactly equal, with NaN matched to NaN;
    // no allowance is made for tiny values turning into zero.
    fuzzing::require(back && back->date == e->date && back->code == e->code &&
                         (back->amount == e->amount || (std::isnan(back->amount) && std::isnan(e->amount))),
                     "a ledger entry does not read back");
  } catch (const datadisk::DiskError& err) {
    fuzzing::require(err.code() == datadisk::error::overflow, "a ledger entry fails to encode");
  }
}

// Puts the same bytes through every decoder, whichever file they came from; nullopt stands for a
// record that is not there.
void check_bytes(const std::optional<Bytes>& bytes) {
  check_item_record(bytes);
  check_amount(bytes);
  check_ledger_entry(bytes);
  for (std::size_t width : {4u, 14u, 15u}) {
    std::string t = datadisk::decode_text(bytes, width);
    // Decoding must give exactly `width` characters even from short, long or absent bytes; only
    // then is the round trip compared.
    fuzzing::require(t.size() == width && datadisk::decode_text(datadisk::encode_text(t, width), width) == t,
                     "a text record does not read back");
  }
  int count = datadisk::decode_pointer_count(bytes);
  // Compares counts rather than bytes, so several byte forms of one count are allowed.
  fuzzing::require(datadisk::decode_pointer_count(datadisk::encode_pointer_record(count)) == count,
                   "a pointer count does not read back");
  // copy_n reads exactly eight bytes, so shorter records are left out.
  if (bytes && bytes->size() >= 8) {
    datadisk::MbfDouble d;
    std::copy_n(bytes->begin(), 8, d.begin());
    double v = datadisk::mbf_double_to_number(d);
    // The MBF format has no infinity or NaN, so any eight bytes must give a finite number.
    fuzzing::require(std::isfinite(v), "an MBF double reads as infinite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_bytes(std::nullopt);
  check_bytes(Bytes(data, data + size));
  // The same bytes as each file of a data disk, read through its opener.
  fuzzing::MemoryDrives drives;
  datadisk::DataDisk disk(drives.ops(), drives.path("B"));
  for (const std::string& name : {datadisk::file::year, datadisk::file::item_names, datadisk::file::subaccount_names,
                                  datadisk::file::item_amounts, datadisk::file::subaccount_amounts,
                                  datadisk::file::checkbook_pointer, datadisk::file::checkbook_entries})
    drives.put("B/" + name, Bytes(data, data + size));
  // Counting from 1, record size + 2 begins at least size + 1 bytes into the file even with
  // one-byte records, so it lies past the end.
  int last = static_cast<int>(size) + 2;
  // Covers the start of the file, the record after it, and one beyond the end.
  for (int n : {1, 2, last}) {
    check_bytes(datadisk::open_year_file(disk, true, 0).read_record(n, 0));
    check_bytes(datadisk::open_item_names(disk).read_record(n, 0));
    check_bytes(datadisk::open_subaccount_names(disk).read_record(n, 0));
    check_bytes(datadisk::open_item_amounts(disk).read_record(n, 0));
    check_bytes(datadisk::open_subaccount_amounts(disk).read_record(n, 0));
    check_bytes(datadisk::open_checkbook_pointer(disk).read_record(n, 0));
    check_bytes(datadisk::open_checkbook_entries(disk, 0).read_record(n, 0));
  }
  return 0;
}
