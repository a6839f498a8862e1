#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datadisk {

enum class SheetKind { Budget, Actual };

using Bytes = std::vector<std::uint8_t>;

// Record numbers (from 1) of item i of month m, and of sub-account s of
// category c in month m.
int item_record(SheetKind kind, int month, int item);
int subaccount_record(SheetKind kind, int month, int category, int line);

// A text left-aligned in a field of `width` bytes, blank-filled or cut.
std::string text_field(const std::string& text, std::size_t width);

// A `pwdata3` record. Texts hold the stored bytes, blanks included.
struct ItemRecord {
  float amount = 0;
  std::string comment = std::string(16, ' ');
  std::string reserved = std::string(2, ' ');
  std::array<std::string, 5> remarks = {std::string(20, ' '), std::string(28, ' '), std::string(28, ' '),
                                        std::string(28, ' '), std::string(28, ' ')};
  bool operator==(const ItemRecord&) const = default;
};
inline constexpr std::array<std::size_t, 5> remark_widths = {20, 28, 28, 28, 28};

// A missing record reads as zero amount and blank texts.
ItemRecord decode_item_record(const std::optional<Bytes>& bytes);
Bytes encode_item_record(const ItemRecord& record, int reference);

float decode_amount(const std::optional<Bytes>& bytes);
Bytes encode_amount(float amount, int reference);

// A text record (`year`, `pwdata1`, `pwdata2`); a missing one reads as blanks.
std::string decode_text(const std::optional<Bytes>& bytes, std::size_t width);
Bytes encode_text(const std::string& text, std::size_t width);

// The count of `pointer` record 1: a 16-bit little-endian signed integer;
// a missing record counts 0.
int decode_pointer_count(const std::optional<Bytes>& bytes);
Bytes encode_pointer_record(int count);

// The fields of an `lkdata` record: the three the transfer reads, and the
// entry's text, which only people read.
struct LedgerEntry {
  std::string date;  // 6 characters: month, day, year
  std::string code;  // 4 characters: category, sub-account
  double amount = 0;
  std::string text = std::string(30, ' ');  // code page 437
};
std::optional<LedgerEntry> decode_ledger_entry(const std::optional<Bytes>& bytes);
Bytes encode_ledger_entry(const LedgerEntry& entry, int reference);

}  // namespace datadisk
