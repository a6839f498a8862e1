// OFX as banks write it beyond the fixtures, in small statements written
// from the published format: line ends, comments, error responses,
// investment statements, other currencies, and damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "pwtool/disk/tool_context.hpp"
#include "pwtool/statements/statement_reader.hpp"
#include "support/statement_expectations.hpp"

using namespace pwtool;
using statement_testing::refusal;

namespace {

// Rules with nothing but a default. The tests need some layout to pass on, and the OFX parser
// takes none.
const CheckbookRules no_columns = parse_checkbook_rules("default = \"1600\"\n", "rules.toml");

// Opened in binary so that the line ends arrive as stored; the CRLF case below is made from them.
std::string checking_ofx() {
  std::ifstream in(std::string(PW_FIXTURES) + "/checking-2026.ofx", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string replaced_everywhere(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find the
  // same "\n" again and never end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The statement as read from a file of `text`.
Statement read_text(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + name;
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // read_statement opens the file.
  std::ofstream(path, std::ios::binary) << text;
  return read_statement(path, no_columns.layout);
}

// An OFX 1 file: its header on lines 1 to 3, <OFX> and the signon on 4 and
// 5, then `messages` from line 6.
std::string sgml(const std::string& messages, const std::string& signon_status = "<CODE>0<SEVERITY>INFO") {
  return "OFXHEADER:100\nDATA:OFXSGML\nCHARSET:1252\n<OFX>\n<SIGNONMSGSRSV1><SONRS><STATUS>" + signon_status +
         "</STATUS><DTSERVER>20260401</SONRS></SIGNONMSGSRSV1>\n" + messages + "</OFX>\n";
}

// A bank statement of account 1234 in `currency` whose list holds `list`,
// which starts on line 9.
std::string bank(const std::string& list, const std::string& currency = "USD",
                 const std::string& status = "<CODE>0<SEVERITY>INFO") {
  return "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS>" + status + "</STATUS>\n<STMTRS><CURDEF>" + currency +
         "<BANKACCTFROM><BANKID>1<ACCTID>1234<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n" + list +
         "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n";
}

// One transaction on one line, always dated 5 January 2026, with the id "F" and the name: "COFFEE"
// gets "FCOFFEE". `more` goes in after the name, still inside the transaction, which is where the
// cases put CURRENCY.
std::string trn(const std::string& amount, const std::string& name, const std::string& more = "") {
  return "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260105<TRNAMT>" + amount + "<FITID>F" + name + "<NAME>" + name +
         more + "</STMTTRN>\n";
}

}  // namespace

// Each variant changes the fixture without adding or removing a line, so even the line numbers
// must equal those of the plain file.
TEST(OfxText, LineEndsCommentsAndElementsOutOfOrderReadAsTheFixture) {
  const std::string lf = checking_ofx();
  const Statement want = read_text("lf.ofx", lf);
  // An ASSERT, because the checks at the end index the first line.
  ASSERT_EQ(want.lines.size(), 3u);
  std::string sic = lf;  // an industry code after each name, where the element order puts it before
  // Stepping by one from each hit is enough, as the insertion comes after it and holds no
  // "<NAME>". The new element goes before the line end, so no line moves.
  for (std::size_t at = sic.find("<NAME>"); at != std::string::npos; at = sic.find("<NAME>", at + 1))
    sic.insert(sic.find('\n', at), "<SIC>6513");
  std::string comment = lf;  // a transaction in a comment is none
  // If the comment were read, its <STMTTRN> would stay open when the first real one starts, and
  // the file would be refused.
  comment.insert(comment.find("<BANKTRANLIST>"), "<!-- <STMTTRN><TRNAMT>5 -->");
  const std::pair<const char*, std::string> cases[] = {
      {"crlf.ofx", replaced_everywhere(lf, "\n", "\r\n")},
      {"sic.ofx", sic},
      {"comment.ofx", comment},
  };
  for (const auto& [name, text] : cases) {
    Statement got = read_text(name, text);
    // Sizes must agree before the loop indexes both lists.
    ASSERT_EQ(got.lines.size(), want.lines.size()) << name;
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
      EXPECT_EQ(got.lines[i].line, want.lines[i].line) << name << " #" << i;
      EXPECT_EQ(got.lines[i].date, want.lines[i].date) << name << " #" << i;
      EXPECT_EQ(got.lines[i].description, want.lines[i].description) << name << " #" << i;
      EXPECT_DOUBLE_EQ(got.lines[i].amount, want.lines[i].amount) << name << " #" << i;
    }
  }
  EXPECT_EQ(want.lines[0].id, "2026013001");
  EXPECT_EQ(want.lines[0].account, "1234567");
  EXPECT_EQ(want.lines[0].currency, "USD");
}

TEST(OfxText, TheBytesThatWereReadNotThePath) {
  // The path names no file, so the three lines can only come from the bytes passed in; the path is
  // just carried along into each line.
  Statement s = parse_statement(checking_ofx(), "/nonexistent/checking.ofx", no_columns.layout);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[1].description, "LANDLORD PROPERTIES");
  EXPECT_EQ(*s.lines[1].file, "/nonexistent/checking.ofx");
}

// Each case gives a whole file as text and the lines expected from it, in file order.
TEST(OfxText, StatementsAsBanksSendThem) {
  struct Line {
    int line;
    std::string description;
    double amount;
    std::string currency, account, id;
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<Line> lines;
    // Left out by the cases that expect no skipped entries; only the investment statement sets it.
    int other_sections = 0;
  };
  const std::string inv_head =
      "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
      "<INVSTMTRS><DTASOF>20260131<CURDEF>EUR<INVACCTFROM><BROKERID>b.example<ACCTID>777</INVACCTFROM>\n"
      "<INVTRANLIST><DTSTART>20260101<DTEND>20260131\n";
  // The charset cases work as a pair under the same CHARSET:1252. A lone \xE9 is not well-formed
  // UTF-8, so the header is believed and it reads as é; the Hungarian name is well formed, so the
  // header is overruled. The HOTEL amount is converted, -10.00 at 1.0825 to -10.83, while TAXI
  // keeps its -8.00 although it has a rate.
  const Case cases[] = {
      {"two accounts, their currencies and ids",
       sgml(bank(trn("-5.00", "COFFEE")) + bank(trn("-5.00", "COFFEE"), "EUR")),
       {{9, "COFFEE", -5, "USD", "1234", "FCOFFEE"}, {14, "COFFEE", -5, "EUR", "1234", "FCOFFEE"}}},
      {"the name inside PAYEE, an empty MEMO without its end tag, entities, character references and "
       "windows-1252",
       sgml(bank("<STMTTRN><DTPOSTED>20260105<TRNAMT>-1,50<MEMO><PAYEE><NAME>Caf\xE9 &amp; Bar &#8217;s "
                 "&#x141;</PAYEE>"
                 "</STMTTRN>\n")),
       {{9, "Café & Bar ’s Ł", -1.5, "USD", "1234", ""}}},
      {"UTF-8 under a header that says CHARSET:1252",
       sgml(bank(
           "<STMTTRN><DTPOSTED>20260105<TRNAMT>-1<NAME>\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91</STMTTRN>\n")),
       {{9, "Árvíztűrő", -1, "USD", "1234", ""}}},
      {"a TRNAMT in another currency, turned into CURDEF by CURRATE; ORIGCURRENCY's already is",
       sgml(bank(trn("-10.00", "HOTEL", "<CURRENCY><CURRATE>1.0825<CURSYM>EUR</CURRENCY>") +
                 trn("-8.00", "TAXI", "<ORIGCURRENCY><CURRATE>1.1<CURSYM>EUR</ORIGCURRENCY>"))),
       {{9, "HOTEL", -10.83, "USD", "1234", "FHOTEL"}, {10, "TAXI", -8, "USD", "1234", "FTAXI"}}},
      {"an investment statement: its bank lines, the trades left out and counted",
       sgml(inv_head +
            "<BUYSTOCK><INVBUY><INVTRAN><FITID>T1<DTTRADE>20260110</INVTRAN><TOTAL>-100</INVBUY></BUYSTOCK>\n"
            "<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260115<TRNAMT>25.00<FITID>B1<NAME>DIVIDEND"
            "</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>\n"
            "<INCOME><INVTRAN><FITID>T2<DTTRADE>20260120</INVTRAN><TOTAL>3</INCOME>\n"
            "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n"),
       {{10, "DIVIDEND", 25, "EUR", "777", "B1"}},
       2},
      {"OFX 2, XML, in the same elements",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n<OFX>"
       "<BANKMSGSRSV1><STMTTRNRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><STMTRS>"
       "<CURDEF>GBP</CURDEF><BANKACCTFROM><ACCTID>9</ACCTID></BANKACCTFROM><BANKTRANLIST>\n"
       "<STMTTRN><DTPOSTED>20260105</DTPOSTED><TRNAMT>-2.00</TRNAMT><FITID>X</FITID><NAME>Cr\xE8me</NAME>"
       "</STMTTRN>\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n",
       {{4, "Crème", -2, "GBP", "9", "X"}}},
  };
  // Parsed straight from memory; "bank.ofx" is only a name.
  for (const Case& c : cases) {
    Statement s = parse_statement(c.text, "bank.ofx", no_columns.layout);
    ASSERT_EQ(s.lines.size(), c.lines.size()) << c.what;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const StatementLine& got = s.lines[i];
      const Line& want = c.lines[i];
      EXPECT_EQ(got.line, want.line) << c.what << " #" << i;
      EXPECT_EQ(got.description, want.description) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(got.amount, want.amount) << c.what << " #" << i;
      // The date is not part of a case: the transactions are of 5 January, but the investment one
      // is of the 15th. The count of skipped entries tells them apart, so a new case with skipped
      // entries needs that date too.
      EXPECT_EQ(got.date, (StatementDate{2026, 1, 5 + (c.other_sections ? 10 : 0)})) << c.what << " #" << i;
      EXPECT_EQ(got.currency, want.currency) << c.what << " #" << i;
      EXPECT_EQ(got.account, want.account) << c.what << " #" << i;
      EXPECT_EQ(got.id, want.id) << c.what << " #" << i;
    }
    // Two for the investment statement, its BUYSTOCK and its INCOME.
    EXPECT_EQ(s.other_sections, c.other_sections) << c.what;
  }
}

// A refusal throws out of the parser, so no lines are returned even when good transactions came
// before the fault.
TEST(OfxText, ErrorResponsesAndDamagedFilesAreRefusedWhole) {
  struct Case {
    std::string text, message;
  };
  const std::string two = trn("-1.00", "A") + trn("-2.00", "B");
  std::string nested;
  for (int i = 0; i < 40; ++i) nested += "<X>\n";
  // The line in a message is where the user should look: the opening tag for something never
  // closed, the repeated element for a second DTPOSTED. The NUL is added as std::string(1, '\0'),
  // since one in a plain literal would end the string there.
  const Case cases[] = {
      {sgml(bank(two), "<CODE>2000<SEVERITY>ERROR<MESSAGE>General Server Error"),
       "bank.ofx line 5: the bank's response is an error, not a statement (SONRS STATUS code 2000, ERROR: "
       "General Server Error): download the statement again"},
      {sgml(bank(two, "USD", "<CODE>2003<SEVERITY>WARN")),
       "bank.ofx line 6: the bank's response is an error, not a statement (STMTTRNRS STATUS code 2003, "
       "WARN): "
       "download the statement again"},
      {sgml("<SIGNUPMSGSRSV1><ACCTINFOTRNRS><ACCTINFORS></ACCTINFORS></ACCTINFOTRNRS></SIGNUPMSGSRSV1>\n"),
       "bank.ofx: the OFX file holds no statement (STMTRS, CCSTMTRS or INVSTMTRS): an account list or "
       "another "
       "response, nothing to read"},
      {sgml(bank(
           "<STMTTRN><DTPOSTED>20260105<TRNAMT>-1.00\n<STMTTRN><DTPOSTED>20260106<TRNAMT>-2.00</STMTTRN>\n")),
       "bank.ofx line 9: <STMTTRN> is not closed before the next <STMTTRN> on line 10"},
      {sgml(bank("<STMTTRN><DTPOSTED>20260105<TRNAMT>-1.00\n")),
       "bank.ofx line 9: <STMTTRN> is not closed before </BANKTRANLIST> on line 10"},
      {sgml(bank(two)).substr(0, sgml(bank(two)).find("</BANKTRANLIST>")),
       "bank.ofx line 8: <BANKTRANLIST> is not closed: the file ends before its </BANKTRANLIST> (is it cut "
       "short?)"},
      {sgml(bank(two)).substr(0, sgml(bank(two)).find("</OFX>")),
       "bank.ofx line 4: <OFX> is not closed: the file ends before its </OFX> (is it cut short?)"},
      {sgml(bank("<STMTTRN><DTPOSTED>20260105<TRNAMT>-1.00\n<DTPOSTED>20260106<TRNAMT>-2.00</STMTTRN>\n")),
       "bank.ofx line 10: a second DTPOSTED in the <STMTTRN> of line 9 (is its </STMTTRN> missing?)"},
      {sgml(bank("<STMTTRN><DTPOSTED>2026013<TRNAMT>-1.00</STMTTRN>\n")),
       "bank.ofx line 9: DTPOSTED \"2026013\" is no date (YYYYMMDD, a time may follow)"},
      {sgml(bank(trn("-3.205", "A"))),
       "bank.ofx line 9: the amount \"-3.205\" has more than two decimals: a checkbook keeps cents, so it is "
       "refused, not rounded"},
      {sgml(bank(trn("-3.20", "A", "<CURRENCY><CURSYM>EUR</CURRENCY>"))),
       "bank.ofx line 9: TRNAMT is in EUR (CURRENCY) with no CURRATE: no amount in USD"},
      {sgml(bank(trn("-1.00", "A") + std::string(1, '\0'))),
       "bank.ofx line 10: a NUL byte: this is not a text file"},
      {sgml(bank(nested)), "bank.ofx line 36: elements nested deeper than 32: is this OFX?"},
      {"<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n<OFX><BANKMSGSRSV1>\n<STMTTRN><TRNAMT>1</OFX>\n",
       "bank.ofx line 4: not well-formed XML: Start-end tags mismatch"},
  };
  // The whole message is compared, so a change of wording in the parser has to be made here too.
  // EXPECT lets the remaining cases run after a failure, and the text shows which one it was.
  for (const Case& c : cases)
    EXPECT_EQ(refusal([&] { parse_statement(c.text, "bank.ofx", no_columns.layout); }), c.message) << c.text;
}
