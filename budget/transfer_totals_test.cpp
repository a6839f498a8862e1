/*
 * Checks how number texts are read, which entries are counted, and how totals are rounded. The
 * entry tests use year key 87 and feed entries straight into totals in memory, with no disk.
 */
#include "budget/transfer_totals.hpp"

#include <gtest/gtest.h>

#include "datadisk/text_value.hpp"

using namespace budget;

TEST(TextValue, ReadsTheLeadingNumber) {
  // Blanks inside a number are skipped, D marks an exponent as E does, and an exponent letter
  // without digits is ignored.
  const std::pair<const char*, double> cases[] = {
      {"0105", 105},  {"  12", 12}, {"1 2", 12}, {"-3x", -3}, {"", 0},   {"ab", 0},
      {"1.5E2", 150}, {"2D1", 20},  {"7E", 7},   {".5", 0.5}, {"+4", 4},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(datadisk::text_value(text), value) << text;
}

TEST(CheckbookEntries, SkipRulesInTheirOrder) {
  struct Case {
    const char* date;
    const char* code;
    bool added;
  };
  // 0100 counts as the tenth line while 0111 is past it. The day is not looked at, so a blank one
  // is accepted, but a blank month is not.
  const Case cases[] = {
      {"031587", "0105", true},  {"031587", "0100", true},  {"031587", "0099", false},
      {"031587", "1700", false}, {"031587", "0111", false}, {"031587", "    ", false},
      {"031586", "0105", false}, {"001587", "0105", false}, {"131587", "0105", false},
      {"  1587", "0105", false}, {"031587", "1610", true},  {"03  87", "0101", true},
  };
  for (const Case& c : cases) {
    TransferTotals t;
    EXPECT_EQ(add_checkbook_entry(t, {c.date, c.code, 1.0}, "87"), c.added) << c.date << " " << c.code;
  }
}

TEST(CheckbookEntries, CategoryTotalUsesTheRoundedSubaccounts) {
  TransferTotals t;
  add_checkbook_entry(t, {"041587", "0203", 10.40}, "87");
  add_checkbook_entry(t, {"041587", "0203", 10.40}, "87");
  add_checkbook_entry(t, {"041587", "0204", 0.4}, "87");
  EXPECT_DOUBLE_EQ(t.subaccounts[4][2][3], 20.80);
  EXPECT_EQ(t.items[4][2], 21);  // 21 + 0, not round(21.2)
  complete_item_totals(t);
  EXPECT_EQ(t.items[4][17], 21);
  EXPECT_EQ(t.items[4][18], -21);
  EXPECT_EQ(rounded_amount(-2.5), -2);
  EXPECT_EQ(rounded_amount(-2.6), -3);
  EXPECT_EQ(rounded_amount(20.5), 21);
}
