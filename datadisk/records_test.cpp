/*
 * Pins the record numbering and the byte layout of the data files, so a change that would make
 * existing disks unreadable fails here. Expected bytes and offsets are written out as literals
 * besides the round trips, because an encoder and decoder that were wrong in the same way would
 * still agree with each other.
 */
#include "datadisk/records.hpp"

#include <gtest/gtest.h>

using namespace datadisk;

TEST(RecordNumbers, ItemAndSubaccountCorners) {
  EXPECT_EQ(item_record(SheetKind::Budget, 1, 1), 1);
  // The actual months start after 12 * 18 = 216 budget records.
  EXPECT_EQ(item_record(SheetKind::Actual, 1, 1), 217);
  EXPECT_EQ(item_record(SheetKind::Actual, 12, 18), 432);
  EXPECT_EQ(item_record(SheetKind::Budget, 12, 18), 216);
  // Eleven full months come first: 11 * 18 + 1 = 199.
  EXPECT_EQ(item_record(SheetKind::Budget, 12, 1), 199);
  EXPECT_EQ(subaccount_record(SheetKind::Budget, 1, 1, 1), 1);
  // The budget half holds 12 * 160 = 1920 records.
  EXPECT_EQ(subaccount_record(SheetKind::Actual, 1, 1, 1), 1921);
  EXPECT_EQ(subaccount_record(SheetKind::Budget, 12, 16, 10), 1920);
  EXPECT_EQ(subaccount_record(SheetKind::Actual, 12, 16, 10), 3840);
}

TEST(ItemRecordLayout, FieldsAtTheirOffsetsAndRoundTrip) {
  ItemRecord r;
  r.amount = 1234;
  r.comment = "paid in cash";
  r.remarks[0] = "first";
  r.remarks[4] = std::string(30, 'x');  // cut to 28
  Bytes b = encode_item_record(r, 0);
  ASSERT_EQ(b.size(), 154u);
  // 1234 is 0.6025 * 2^11: the last byte is the exponent 128 + 11 = 0x8B. The mantissa 9A 40 00 is
  // stored low byte first, its leading 1 replaced by the sign bit, so 9A becomes 1A.
  EXPECT_EQ((Bytes(b.begin(), b.begin() + 4)), (Bytes{0x00, 0x40, 0x1A, 0x8B}));
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 20), "paid in cash    ");
  EXPECT_EQ(std::string(b.begin() + 20, b.begin() + 22), "  ");
  EXPECT_EQ(std::string(b.begin() + 22, b.begin() + 42), "first" + std::string(15, ' '));
  EXPECT_EQ(std::string(b.begin() + 126, b.end()), std::string(28, 'x'));
  ItemRecord back = decode_item_record(b);
  EXPECT_EQ(back.amount, 1234);
  EXPECT_EQ(back.comment, "paid in cash    ");
  EXPECT_EQ(back.remarks[4], std::string(28, 'x'));
}

TEST(ItemRecordLayout, MissingOrShortRecordReadsAsZeroAndBlanks) {
  EXPECT_EQ(decode_item_record(std::nullopt), ItemRecord{});
  // 100 bytes would cover the amount and the comment, yet nothing of a short record may be
  // decoded.
  EXPECT_EQ(decode_item_record(Bytes(100, 0xFF)), ItemRecord{});
  EXPECT_EQ(decode_amount(std::nullopt), 0.0f);
  EXPECT_EQ(decode_text(std::nullopt, 14), std::string(14, ' '));
}

TEST(TextFields, NamesFillOrCutTheirField) {
  EXPECT_EQ(encode_text("Rent", 14),
            Bytes({'R', 'e', 'n', 't', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
  EXPECT_EQ(text_field("Fourteen chars", 14), "Fourteen chars");
  EXPECT_EQ(text_field("Fifteen chars!!", 14), "Fifteen chars!");
}

TEST(CheckbookRecords, PointerCountAndLedgerFields) {
  EXPECT_EQ(decode_pointer_count(Bytes{0x2C, 0x01, 0, 0, 0, 0}), 300);
  EXPECT_EQ(decode_pointer_count(Bytes{0xFF, 0xFF, 0, 0, 0, 0}), -1);
  EXPECT_EQ(decode_pointer_count(std::nullopt), 0);
  EXPECT_EQ(decode_pointer_count(encode_pointer_record(-5)), -5);
  Bytes e = encode_ledger_entry({"031587", "0105", -45.5}, 0);
  ASSERT_EQ(e.size(), 61u);
  EXPECT_EQ(std::string(e.begin() + 34, e.begin() + 44), "0315870105");
  // 45.5 is 0.7109375 * 2^6, which gives mantissa byte 0xB6 and exponent 0x86. The top bit of 0xB6
  // is the sign here, set for the negative amount.
  EXPECT_EQ(e[50], 0xB6);
  EXPECT_EQ(e[51], 0x86);
  std::optional<LedgerEntry> back = decode_ledger_entry(e);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, "031587");
  EXPECT_EQ(back->code, "0105");
  EXPECT_EQ(back->amount, -45.5);
  // One byte short of a full record gives no entry.
  EXPECT_FALSE(decode_ledger_entry(Bytes(60, ' ')));
  // The text field: bytes 4 to 33; every field nobody reads holds blanks.
  LedgerEntry described{"031587", "0105", 0.5};
  // The byte above 0x7F must pass through unchanged; the text has 20 bytes, so 10 blanks follow.
  described.text = "Corner Grocer M\x81ller";
  Bytes d = encode_ledger_entry(described, 0);
  EXPECT_EQ(std::string(d.begin(), d.begin() + 34), "    Corner Grocer M\x81ller" + std::string(10, ' '));
  EXPECT_EQ(std::string(d.begin() + 52, d.end()), std::string(9, ' '));
  EXPECT_EQ(decode_ledger_entry(d)->text, text_field(described.text, 30));
  EXPECT_EQ(decode_ledger_entry(e)->text, std::string(30, ' '));
}
