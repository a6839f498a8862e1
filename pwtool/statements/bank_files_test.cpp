// Small QIF and CSV statements as banks write them, from the published
// QIF form and the CSV exports of banks: what is read, and what is refused.
#include <gtest/gtest.h>

#include "support/statement_expectations.hpp"

using namespace pwtool;
using statement_testing::expect_lines;
using statement_testing::Expected;
using statement_testing::refusal;

namespace {

struct Case {
  const char* what;
  std::string rules;  // empty: none but a default
  std::string text;
  std::vector<Expected> lines;
  // The pending row dropped through skip_when makes skipped 1. other_sections goes by entries, not
  // by headers: two investment entries and one category make 3, though they stand under two
  // headers.
  int skipped = 0, other_sections = 0;
};

// Ends inside the [columns] table, so a key appended directly, such as currency, becomes one more
// column, while other settings must open their own [format] table first.
const std::string csv_rules = "default = \"1600\"\n[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n";

Statement read(const std::string& rules, const std::string& text, const std::string& file) {
  CheckbookRules r = parse_checkbook_rules(rules.empty() ? "default = \"1600\"\n" : rules, "rules.toml");
  r.layout.run_year = 2026;
  return parse_statement(text, file, r.layout);
}

}  // namespace

TEST(BankFiles, WhatBanksReallySendIsRead) {
  // With extra_fields = "last", the row "2026-01-02,-3,Rent, flat 3,," has three fields more than
  // the columns name. They are trimmed and joined back with commas, and the empty ones at the end
  // fall away, which gives "Rent,flat 3".
  const Case cases[] = {
      {"a QIF of 1995 with \"/\"", "", "!Type:Bank\nD3/11/95\nT-1.00\nPShop\n^\n", {{2, {1995, 3, 11}, "Shop", -1}}},
      {"a QIF of 2002 with \"'\"", "", "!Type:Bank\nD3/11'02\nT-1.00\nPShop\n^\n", {{2, {2002, 3, 11}, "Shop", -1}}},
      {"a title, a blank line, an investment section and a list of categories",
       "",
       "Exported by Example Bank\n\n!Type:Invst\nD1/2'26\nNBuy\nYFUND\nT100.00\n^\nD1/3'26\nNSell\nT50.00\n^\n"
       "!Type:Cat\nNGroceries\nE\n^\n!Type:CCard\nD1/4'26\nT-5.00\nPBakery\n^\n",
       {{18, {2026, 1, 4}, "Bakery", -5}},
       0,
       3},
      {"a quoted last field without a line end", csv_rules, "Date,Text,Amount\n2026-01-01,Shop,\"-1.50\"",
       {{2, {2026, 1, 1}, "Shop", -1.5}}},
      {"the same after CRLF lines", csv_rules, "Date,Text,Amount\r\n2026-01-01,Shop,-2\r\n2026-01-02,Bar,\"-1.50\"",
       {{2, {2026, 1, 1}, "Shop", -2}, {3, {2026, 1, 2}, "Bar", -1.5}}},
      {"a pending line without an amount, skipped by its status",
       csv_rules + "[format]\nskip_when = { Status = \"^Pending$\" }\n",
       "Date,Status,Text,Amount\n2026-01-01,Booked,Shop,-2\n,Pending,Card,\n",
       {{2, {2026, 1, 1}, "Shop", -2}},
       1},
      {"a booking text that runs on past the header's fields",
       "default = \"1600\"\n[columns]\ndate = 1\namount = 2\ndescription = 3\n[format]\nheader = false\n"
       "extra_fields = \"last\"\n",
       "2026-01-01,-5,Rent\n2026-01-02,-3,Rent, flat 3,,\n",
       {{1, {2026, 1, 1}, "Rent", -5}, {2, {2026, 1, 2}, "Rent,flat 3", -3}}},
      {"a date with its time glued on", csv_rules + "[format]\ndate = \"%Y%m%d%H%M%S%*\"\n",
       "Date,Text,Amount\n20091224120000[0:GMT],Shop,-1\n", {{2, {2009, 12, 24}, "Shop", -1}}},
      {"two-digit years near the run's year", csv_rules + "[format]\ndate = \"%d.%m.%y\"\n",
       "Date,Text,Amount\n31.12.95,Old,-1\n01.01.26,New,-1\n",
       {{2, {1995, 12, 31}, "Old", -1}, {3, {2026, 1, 1}, "New", -1}}},
  };
  for (const Case& c : cases) {
    Statement s = read(c.rules, c.text, "bank");
    // A wrong count ends the whole test, later cases included, because ASSERT_EQ returns from the
    // function. The EXPECT checks below let the loop go on.
    ASSERT_EQ(s.lines.size(), c.lines.size()) << c.what;
    expect_lines(s, c.lines, c.what, "bank");
    EXPECT_EQ(s.skipped, c.skipped) << c.what;
    EXPECT_EQ(s.other_sections, c.other_sections) << c.what;
  }
}

TEST(BankFiles, QifAccountsAndCsvCurrenciesGoWithTheirLines) {
  struct Accounts {
    const char* what;
    std::string text;
    std::vector<std::string> accounts;  // of each line
    int other_sections;
  };
  // Both cards hold an entry of the same date and amount, so only the account name tells the two
  // lines apart. In the second case the two listed accounts are counted as other entries, and the
  // bank entry keeps an empty account.
  const Accounts cases[] = {
      {"two cards, each its block",
       "!Account\nNVisa Gold\nTCCard\n^\n!Type:CCard\nD1/4'26\nT-5.00\n^\n"
       "!Account\nNVisa Blue\nTCCard\n^\n!Type:CCard\nD1/4'26\nT-5.00\n^\n",
       {"Visa Gold", "Visa Blue"},
       0},
      // A list of accounts describes them; it is no account the entries are of.
      {"a list of accounts",
       "!Option:AutoSwitch\n!Account\nNVisa Gold\nTCCard\n^\nNGiro\nTBank\n^\n"
       "!Clear:AutoSwitch\n!Type:Bank\nD1/4'26\nT-5.00\n^\n",
       {""},
       2},
  };
  for (const Accounts& c : cases) {
    Statement s = read("", c.text, "cards.qif");
    // Collecting the names first lets one comparison check number, order and content, without
    // indexing into lines that may not be there.
    std::vector<std::string> got;
    for (const StatementLine& l : s.lines) got.push_back(l.account);
    EXPECT_EQ(got, c.accounts) << c.what;
    EXPECT_EQ(s.other_sections, c.other_sections) << c.what;
  }

  // The value is " EUR" with a leading blank, which must be trimmed away.
  Statement csv = read(csv_rules + "currency = \"Ccy\"\n", "Date,Text,Amount,Ccy\n2026-01-01,Shop,-2, EUR\n", "bank.csv");
  ASSERT_EQ(csv.lines.size(), 1u);
  EXPECT_EQ(csv.lines[0].currency, "EUR");
}

TEST(BankFiles, DamagedFilesAreRefusedNamingTheLine) {
  struct Refused {
    std::string rules, text, message;
  };
  const Refused cases[] = {
      {"", "!Type:Bank\nD1/4'26\nT-5.00\n^\nD1/5'26\nT-6.0",
       "bank line 6: the last entry is cut short: no \"^\" and no line end after it"},
      {"", "!Type:Bank\nD1/4'26\nT-5.00\nD1/5'26\nT-6.00\n^\n",
       "bank line 4: a second date (D) in the entry of line 2: is a \"^\" missing before it?"},
      {csv_rules, "Date,Text,Amount\n2026-01-01,Shop,-12,50\n",
       "bank line 2: the line has 4 fields where the header has 3: a delimiter inside an unquoted field (such as "
       "-12,50 in a comma-separated file)? If the last column's text runs on, give format.extra_fields = \"last\""},
      {"default = \"1600\"\n[columns]\ndate = 1\ndescription = 2\namount = 3\n[format]\nheader = false\n",
       "2026-01-01,Shop,-12\n2026-01-02,Bar,-12,50\n", "bank line 2: the line has 4 fields where the first line has 3"},
      {csv_rules + "[format]\nskip_when = { State = \"Pending\" }\n", "Date,Text,Amount\n2026-01-01,Shop,-1\n",
       "bank line 1: no column \"State\" (format.skip_when) in the header line"},
  };
  for (const Refused& c : cases) {
    std::string got = refusal([&] { read(c.rules, c.text, "bank"); });
    // Only the given beginning is compared, so a case may leave out the advice at the end of a
    // message. A shorter message is still safe to cut with substr from 0 and simply compares
    // unequal.
    EXPECT_EQ(got.substr(0, c.message.size()), c.message) << c.text << "\ngot: " << got;
  }
}
