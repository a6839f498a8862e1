/*
 * Converts between the fixed-width records of the data files and the program's values, and
 * computes where a record lies in its file. Decoders check the length first and turn a missing or
 * short record into a default, or into no entry for the ledger; encoders append fields in file
 * order, so the order of their calls is the layout. Amounts go through the MBF conversions, which
 * get the caller's `reference` when encoding.
 */
#include "datadisk/records.hpp"

#include <algorithm>

#include "datadisk/file_names.hpp"
#include "datadisk/mbf.hpp"
#include "datadisk/record_layout.hpp"

namespace datadisk {

namespace {

std::string text_at(const Bytes& b, std::size_t offset, std::size_t width) {
  return std::string(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + width));
}

void put_text(Bytes& out, const std::string& text, std::size_t width) {
  std::string field = text_field(text, width);
  out.insert(out.end(), field.begin(), field.end());
}

template <std::size_t N>
std::array<std::uint8_t, N> bytes_at(const Bytes& b, std::size_t offset) {
  std::array<std::uint8_t, N> out{};
  std::copy_n(b.begin() + static_cast<long>(offset), N, out.begin());
  return out;
}

}  // namespace

// Budget months fill records 1 to 216 and actual months follow: Actual, month 12, item 18 gives
// 216 + 198 + 18 = 432. The arguments count from 1 and aren't range-checked.
int item_record(SheetKind kind, int month, int item) {
  return (kind == SheetKind::Actual ? month_count * item_count : 0) + item_count * (month - 1) + item;
}

int subaccount_record(SheetKind kind, int month, int category, int line) {
  return (kind == SheetKind::Actual ? month_count * subaccount_count : 0) + subaccount_count * (month - 1) +
         subaccounts_per_category * (category - 1) + line;
}

std::string text_field(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

ItemRecord decode_item_record(const std::optional<Bytes>& bytes) {
  ItemRecord r;
  if (!bytes || bytes->size() < static_cast<std::size_t>(item_record_length)) return r;
  const Bytes& b = *bytes;
  r.amount = mbf_single_to_number(bytes_at<4>(b, 0));
  r.comment = text_at(b, 4, 16);
  r.reserved = text_at(b, 20, 2);
  std::size_t offset = 22;
  // The remarks start at bytes 22, 42, 70, 98 and 126, and the last ends at 154, the record
  // length.
  for (std::size_t i = 0; i < 5; ++i) {
    r.remarks[i] = text_at(b, offset, remark_widths[i]);
    offset += remark_widths[i];
  }
  return r;
}

Bytes encode_item_record(const ItemRecord& record, int reference) {
  Bytes out;
  MbfSingle amount = number_to_mbf_single(record.amount, reference);
  out.insert(out.end(), amount.begin(), amount.end());
  put_text(out, record.comment, 16);
  put_text(out, record.reserved, 2);
  for (std::size_t i = 0; i < 5; ++i) put_text(out, record.remarks[i], remark_widths[i]);
  return out;
}

float decode_amount(const std::optional<Bytes>& bytes) {
  if (!bytes || bytes->size() < 4) return 0;
  return mbf_single_to_number(bytes_at<4>(*bytes, 0));
}

Bytes encode_amount(float amount, int reference) {
  MbfSingle m = number_to_mbf_single(amount, reference);
  return Bytes(m.begin(), m.end());
}

std::string decode_text(const std::optional<Bytes>& bytes, std::size_t width) {
  if (!bytes || bytes->size() < width) return std::string(width, ' ');
  return text_at(*bytes, 0, width);
}

Bytes encode_text(const std::string& text, std::size_t width) {
  Bytes out;
  put_text(out, text, width);
  return out;
}

int decode_pointer_count(const std::optional<Bytes>& bytes) {
  if (!bytes || bytes->size() < 2) return 0;
  // The cast through 16 bits restores the sign: bytes FF FF make 65535, which reads as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((*bytes)[0] | ((*bytes)[1] << 8)));
}

Bytes encode_pointer_record(int count) {
  // -5 becomes FFFB, stored as FB FF. A count outside the 16-bit range wraps: 40000 would read
  // back as -25536.
  auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(count));
  return Bytes{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8), 0, 0, 0, 0};
}

std::optional<LedgerEntry> decode_ledger_entry(const std::optional<Bytes>& bytes) {
  if (!bytes || bytes->size() < static_cast<std::size_t>(entry_record_length)) return std::nullopt;
  const Bytes& b = *bytes;
  // The initializers follow the struct's order, not the file's, where the text at byte 4 comes
  // before the date at 34.
  return LedgerEntry{text_at(b, 34, 6), text_at(b, 40, 4), mbf_double_to_number(bytes_at<8>(b, 44)),
                     text_at(b, 4, 30)};
}

Bytes encode_ledger_entry(const LedgerEntry& entry, int reference) {
  // The fields nobody here reads hold blanks.
  Bytes out(4, ' ');
  put_text(out, entry.text, 30);
  put_text(out, entry.date, 6);
  put_text(out, entry.code, 4);
  MbfDouble amount = number_to_mbf_double(entry.amount, reference);
  out.insert(out.end(), amount.begin(), amount.end());
  // The fields so far take 4 + 30 + 6 + 4 + 8 = 52 bytes; blanks fill the remaining 9.
  out.resize(entry_record_length, ' ');
  return out;
}

}  // namespace datadisk
