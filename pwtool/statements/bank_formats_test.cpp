// The statement formats that name their own fields, read from fixtures
// written from the published formats.
#include <gtest/gtest.h>

#include <fstream>

#include "support/statement_expectations.hpp"

using namespace pwtool;
using statement_testing::expect_lines;
using statement_testing::Expected;
using statement_testing::refusal;

namespace {

// A file in the fixture directory with the kind and lines it must read to. not_booked stays 0
// except for the CAMT files, which each hold one pending entry.
struct Fixture {
  const char* file;
  StatementKind kind;
  std::vector<Expected> lines;
  int not_booked = 0;
};

// Rules without a [columns] table: enough for the forms that name their own fields, while a CSV
// read with them is refused, as a test below checks.
const CheckbookRules no_columns = parse_checkbook_rules("default = \"1600\"\n", "rules.toml");

const Fixture fixtures[] = {
    // The date as written, never moved through its zone; NAME and MEMO; the
    // sign of TRNAMT, whatever TRNTYPE says.
    {"checking-2026.ofx",
     StatementKind::Ofx,
     {{18, {2026, 1, 30}, "ACME PAYROLL SALARY JANUARY", 2450},
      {26, {2026, 1, 31}, "LANDLORD PROPERTIES", -850},
      {33, {2026, 3, 1}, "CORNER GROCER & DELI CARD 4711", -42.15}}},
    // A credit card in OFX 2 (XML): the payee's name inside PAYEE, a
    // return and a payment as money in.
    {"card-2026.qfx",
     StatementKind::Ofx,
     {{21, {2026, 1, 9}, "SHELL FUEL HIGHWAY 9", -45.2},
      {29, {2026, 1, 17}, "CITY BOOKSHOP", -23.99},
      {36, {2026, 2, 5}, "CITY BOOKSHOP RETURN", 23.99},
      {43, {2026, 2, 20}, "PAYMENT THANK YOU", 500}}},
    // Month first, two-digit years after "'", T before U.
    {"checking-2026.qif",
     StatementKind::Qif,
     {{2, {2025, 12, 30}, "Corner Grocer Card 4711", -12.5},
      {7, {2026, 1, 2}, "ACME Ltd Salary January", 2450},
      {12, {2026, 1, 5}, "City Power", -64.3},
      {18, {2026, 1, 7}, "Corner Grocer", -3.2}}},
    // Several transactions in one booking, each with its own amount; a
    // reversal (CRDT) of a debit is money in, named for the creditor; a
    // pending entry is left out.
    {"giro-camt053.001.02.xml",
     StatementKind::Camt,
     {{8, {2026, 3, 2}, "ACME Ltd SALARY MARCH", 2450},
      {26, {2026, 3, 3}, "Landlord Properties Rent March flat 3", -850},
      {31, {2026, 3, 3}, "City Power Electricity 03/2026", -64.3},
      {38, {2026, 3, 5}, "City Power Return of direct debit", 64.3}},
     1},
    {"giro-camt053.001.08.xml",
     StatementKind::Camt,
     {{13, {2026, 4, 7}, "Corner Grocer Card 4711", -42.3}, {19, {2026, 4, 7}, "Corner Grocer", -3.2}},
     1},
};

}  // namespace

TEST(BankFormats, EachFixtureReadsToItsLines) {
  for (const Fixture& f : fixtures) {
    std::string path = std::string(PW_FIXTURES) + "/" + f.file;
    Statement s = read_statement(path, no_columns.layout);
    EXPECT_EQ(s.kind, f.kind) << f.file;
    EXPECT_EQ(s.not_booked, f.not_booked) << f.file;
    // Stops before expect_lines when the counts differ, so that a missing line is reported as a
    // wrong count for the named fixture.
    ASSERT_EQ(s.lines.size(), f.lines.size()) << f.file;
    expect_lines(s, f.lines, f.file, path);
  }
}

// Edits the OFX fixture in memory and reads it back through a temporary file. In one file
// "2,450.00" has a comma between thousands and "-850,00" a decimal comma, so the separators must
// be told apart for each amount and not once per file.
TEST(BankFormats, OfxAmountsAreReadAsWritten) {
  std::ifstream in(std::string(PW_FIXTURES) + "/checking-2026.ofx");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The lengths 15, 15 and further down 14 are those of the searched texts. If the fixture no
  // longer holds such a text, find gives npos and replace throws, so the test fails instead of
  // reading an unchanged file.
  text.replace(text.find("<TRNAMT>2450.00"), 15, "<TRNAMT>2,450.00");
  text.replace(text.find("<TRNAMT>-850.00"), 15, "<TRNAMT>-850,00");
  std::string path = ::testing::TempDir() + "thousands.ofx";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // read_statement opens the file.
  std::ofstream(path) << text;
  Statement s = read_statement(path, no_columns.layout);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].amount, 2450);
  EXPECT_EQ(s.lines[1].amount, -850);
  text.replace(text.find("<TRNAMT>-42.15"), 14, "<TRNAMT>-42.155");
  std::ofstream(path) << text;
  std::string got = refusal([&] { read_statement(path, no_columns.layout); });
  EXPECT_EQ(got,
            path +
                " line 36: the amount \"-42.155\" has more than two decimals: a checkbook keeps cents, so it "
                "is refused, not rounded");
}

TEST(BankFormats, QifFollowsTheRulesDateFormAndRefusesWhatItCannotRead) {
  // A date form in the rules replaces the month-first reading of QIF: 31.01.2026 is 31 January.
  // The cases below use no_columns instead and so keep month first.
  CheckbookRules day_first = parse_checkbook_rules("[format]\ndate = \"%d.%m.%Y\"\n", "rules.toml");
  Statement s =
      parse_statement("!Type:CCard\nD31.01.2026\nT-9.99\nPBooks\n^\n", "card.qif", day_first.layout);
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_EQ(s.lines[0].date, (StatementDate{2026, 1, 31}));
  struct Case {
    std::string text, message;
  };
  // A missing field or "^" is reported at the line where the entry begins, a bad amount at its own
  // line. "Does not exist" is for a date that fits the form but not the calendar: 30/1/2026 is
  // taken as month 30 and is not tried again day first. 2026-01-30 does not fit the form at all,
  // so it "does not parse".
  const Case cases[] = {
      {"!Type:Bank\nT-1\n^\n", "card.qif line 2: an entry without a date"},
      {"!Type:Bank\nD1/2'26\nT-1\n^\nD1/3'26\nT-6\n",
       "card.qif line 5: the last entry has no \"^\" after it: is the file cut short?"},
      {"!Type:Bank\nD1/2'26\nPx\n^\n", "card.qif line 2: an entry without an amount"},
      {"!Type:Bank\nD2/30'26\nT-1\n^\n", "card.qif line 2: the date \"2/30'26\" does not exist"},
      {"!Type:Bank\nD30/1/2026\nT-1\n^\n", "card.qif line 2: the date \"30/1/2026\" does not exist"},
      {"!Type:Bank\nD2026-01-30\nT-1\n^\n", "card.qif line 2: the date \"2026-01-30\" does not parse"},
      {"!Type:Bank\nD1/2'26\nT12.345\n^\n",
       "card.qif line 3: the amount \"12.345\" has more than two decimals"},
  };
  for (const Case& c : cases) {
    std::string got = refusal([&] { parse_statement(c.text, "card.qif", no_columns.layout); });
    EXPECT_EQ(got.substr(0, c.message.size()), c.message) << c.text << "\ngot: " << got;
  }
}

TEST(BankFormats, ACsvStatementNeedsColumnsAndTheContentDecidesTheKind) {
  // A UTF-8 byte order mark and blanks before the header must not hide the form.
  EXPECT_EQ(statement_kind("\xEF\xBB\xBF  OFXHEADER:100\n"), StatementKind::Ofx);
  EXPECT_EQ(statement_kind("<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?><OFX>"), StatementKind::Ofx);
  EXPECT_EQ(statement_kind(
                "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\">"),
            StatementKind::Camt);
  // The QIF header is recognised in lower case too.
  EXPECT_EQ(statement_kind("!type:bank\n"), StatementKind::Qif);
  EXPECT_EQ(statement_kind("Date,Text,Amount\n"), StatementKind::Csv);
  // The form from the document's structure, not from words near its start.
  EXPECT_EQ(statement_kind("Date,Text,Amount\n2026-01-02,<OFX> course,-10\n"), StatementKind::Csv);
  // Words of another form inside a field leave the file a CSV.
  EXPECT_EQ(statement_kind("Date,Text,Amount\n2026-01-02,camt.053 bktocstmrstmt,-10\n"), StatementKind::Csv);
  EXPECT_EQ(statement_kind("Export of account 1234\n\n!Type:Bank\nD1/2'26\n"), StatementKind::Qif);
  // The <OFX> here is inside a comment and must not count, and the root carries a namespace
  // prefix. The text also breaks off, so the kind has to be found without a complete document.
  EXPECT_EQ(statement_kind("<?xml version=\"1.0\"?>\n<!-- <OFX> -->\n<c:Document "
                           "xmlns:c=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><c:BkToCstmrStmt>"),
            StatementKind::Camt);
  EXPECT_EQ(statement_kind("<OFX>\n<SIGNONMSGSRSV1>"), StatementKind::Ofx);
  // The root element decides: an <OFX> below <rss> does not make the document an OFX statement,
  // and the message names the root and its namespace.
  EXPECT_EQ(
      refusal([] {
        parse_statement("<?xml version=\"1.0\"?>\n<rss xmlns=\"urn:x\"><OFX>", "feed.xml", no_columns.layout);
      }),
      "feed.xml: an XML document whose root is <rss> in urn:x: not a statement pwtool reads (CSV, OFX/QFX, "
      "QIF, CAMT)");
  std::string got =
      refusal([] { parse_statement("Date,Text,Amount\n2026-01-01,a,1\n", "bank.csv", no_columns.layout); });
  // 52 is the length of the expected beginning and has to change with it.
  EXPECT_EQ(got.substr(0, 52), "bank.csv: a CSV statement needs a [columns] table in");
}

TEST(BankFormats, CamtRefusesWhatItCannotRead) {
  const std::string head =
      "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.";
  struct Case {
    std::string text, message;
  };
  // Each case holds just enough to reach its own refusal, so the table depends on the order of
  // checks in CamtReader::entry: amount, status, currency, booking date, direction. The entry of
  // -5.00 has no status and is still refused for its sign, and the one dated 2026-02-30 also lacks
  // CdtDbtInd but fails on the date first. Moving a check there changes which message appears.
  const Case cases[] = {
      {head + "14\"><BkToCstmrStmt/></Document>",
       "c.xml: CAMT version camt.053.001.14 is not one it reads (.001.02 to .001.13)"},
      {head + "08\"><BkToCstmrStmt><GrpHdr/></BkToCstmrStmt></Document>",
       "c.xml: the CAMT.053 account statement holds no Stmt: no statement to read"},
      {head + "08\"><BkToCstmrStmt><Stmt>\n<Ntry><Amt>-5.00</Amt></Ntry></Stmt></BkToCstmrStmt></Document>",
       "c.xml line 3: the amount \"-5.00\" is negative"},
      {head + "08\"><BkToCstmrStmt><Stmt><Acct><Ccy>EUR</Ccy></Acct>\n<Ntry><Amt Ccy=\"USD\">5.00</Amt>"
              "<Sts><Cd>BOOK</Cd></Sts></Ntry></Stmt></BkToCstmrStmt></Document>",
       "c.xml line 3: the entry's amount is in USD, the account's currency (Acct/Ccy) is EUR, and the file "
       "gives "
       "no amount in EUR"},
      {head +
           "02\"><BkToCstmrStmt><Stmt>\n<Ntry><Amt>1</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts></Ntry>"
           "</Stmt></BkToCstmrStmt></Document>",
       "c.xml line 3: a booked entry (Ntry) without a booking date"},
      {head + "02\"><BkToCstmrStmt><Stmt>\n<Ntry><Amt>1</Amt><Sts>BOOK</Sts><BookgDt><Dt>2026-02-30</Dt>"
              "</BookgDt></Ntry></Stmt></BkToCstmrStmt></Document>",
       "c.xml line 3: the booking date \"2026-02-30\" is no date"},
      {head + "02\"><BkToCstmrStmt><Stmt>\n<Ntry><Amt>1</Amt><Sts>BOOK</Sts><BookgDt><Dt>2026-02-03</Dt>"
              "</BookgDt></Ntry></Stmt></BkToCstmrStmt></Document>",
       "c.xml line 3: CdtDbtInd \"\" is neither CRDT nor DBIT"},
      {head + "02\"><BkToCstmrStmt>\n<Stmt><Ntry></Stmt>", "c.xml line 3: not well-formed XML"},
  };
  for (const Case& c : cases) {
    std::string got = refusal([&] { parse_statement(c.text, "c.xml", no_columns.layout); });
    EXPECT_EQ(got.substr(0, c.message.size()), c.message) << c.text << "\ngot: " << got;
  }
  // Without Sts BOOK an entry is not booked: left out, not refused.
  Statement pending = parse_statement(
      head + "02\"><BkToCstmrStmt><Stmt>\n<Ntry><Amt>1</Amt></Ntry></Stmt></BkToCstmrStmt></Document>",
      "c.xml", no_columns.layout);
  // This entry has neither a booking date nor a direction, and either would be refused in a booked
  // one. The status is looked at before both, so the entry is only counted.
  EXPECT_TRUE(pending.lines.empty());
  EXPECT_EQ(pending.not_booked, 1);
}

TEST(BankFormats, MoreThanTwoDecimalsIsOneMessageInEveryForm) {
  const CheckbookRules csv_rules = parse_checkbook_rules(
      "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n", "rules.toml");
  // Each text is paired with the line its amount is on. The CAMT entry has no status, which shows
  // that the decimals are checked even for an entry that would not be booked.
  const std::pair<std::string, int> statements[] = {
      {"Date,Text,Amount\n2026-01-02,a,-12.345\n", 2},
      {"!Type:Bank\nD1/2'26\nT-12.345\n^\n", 3},
      {"OFXHEADER:100\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n<STMTTRN><DTPOSTED>20260102"
       "<TRNAMT>-12.345</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>",
       3},
      {"<?xml version=\"1.0\"?>\n<Document "
       "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>"
       "<Stmt>\n<Ntry><Amt Ccy=\"EUR\">12.345</Amt></Ntry></Stmt></BkToCstmrStmt></Document>",
       3},
  };
  // Only the CAMT text starts with "<", as the OFX one starts with its header. CAMT amounts carry
  // no sign, so the quoted amount there is 12.345 and not -12.345.
  for (const auto& [text, line] : statements)
    EXPECT_EQ(refusal([&] { parse_statement(text, "s", csv_rules.layout); }),
              "s line " + std::to_string(line) + ": the amount \"" + (text[0] == '<' ? "12.345" : "-12.345") +
                  "\" has more than two decimals: a checkbook keeps cents, so it is refused, not rounded")
        << text;
}
