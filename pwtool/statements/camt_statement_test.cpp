// CAMT messages of each kind and version, written from the published
// message definitions.
#include <gtest/gtest.h>

#include "support/statement_expectations.hpp"

using namespace pwtool;
using statement_testing::expect_lines;
using statement_testing::Expected;

namespace {

// Builds CAMT messages as strings, passes them to parse_statement and checks the lines, counts and
// warnings that come back. The helpers take the version number, so one test body can be written in
// the tag forms of twelve versions. The line breaks inside the strings are part of the test,
// because expected lines and warnings name line numbers in the message. The rules hold a default
// and no columns: dates, amounts and account come from the XML tags, and only the layout is handed
// on.
const CheckbookRules no_columns = parse_checkbook_rules("default = \"1600\"\n", "rules.toml");

// A message of `kind` (52, 53, 54) and version `v` around one account part
// holding `body`; the status and party forms of that version.
std::string camt(int kind, int v, const std::string& body) {
  const char* root = kind == 52 ? "BkToCstmrAcctRpt" : kind == 53 ? "BkToCstmrStmt" : "BkToCstmrDbtCdtNtfctn";
  const char* part = kind == 52 ? "Rpt" : kind == 53 ? "Stmt" : "Ntfctn";
  char version[16];
  // The namespace ends in a two-digit version, so 2 must become "02", while 13 stays "13".
  std::snprintf(version, sizeof version, "%02d", v);
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.0") +
         std::to_string(kind) + ".001." + version + "\">\n<" + root + "><GrpHdr><MsgId>M1</MsgId></GrpHdr>\n<" + part +
         "><Id>S1</Id>\n<Acct><Id><IBAN>DE02100100109307118603</IBAN></Id><Ccy>EUR</Ccy></Acct>\n" + body + "</" +
         part + "></" + root + "></Document>\n";
}

// From version 8 on the code sits in a Cd inside Sts; before that it is the text of Sts itself.
std::string status(int v, const char* code) {
  return v >= 8 ? std::string("<Sts><Cd>") + code + "</Cd></Sts>" : std::string("<Sts>") + code + "</Sts>";
}

// From version 8 on a Pty stands between the role and the name.
std::string party(int v, const char* role, const char* name) {
  return v >= 8 ? std::string("<") + role + "><Pty><Nm>" + name + "</Nm></Pty></" + role + ">"
                : std::string("<") + role + "><Nm>" + name + "</Nm></" + role + ">";
}

// A detail's amount as the version writes it: AmtDtls/TxAmt in .02, Amt later.
std::string detail_amount(int v, const char* ccy, const char* amount) {
  std::string a = std::string("<Amt Ccy=\"") + ccy + "\">" + amount + "</Amt>";
  return v == 2 ? "<AmtDtls><TxAmt>" + a + "</TxAmt></AmtDtls>" : a;
}

// The name "c.xml" is the one the expected lines and warnings carry.
Statement read(const std::string& text) { return parse_statement(text, "c.xml", no_columns.layout); }

}  // namespace

// Runs the same three entries through 3 kinds and 12 versions, so a failure in one form shows up
// under its own label. The salary gives one line, the batch two and the pending payment none,
// which makes three lines from three entries.
TEST(CamtStatements, EveryKindAndVersionReadsItsEntries) {
  for (int kind : {52, 53, 54})
    for (int v = 2; v <= 13; ++v) {
      // A salary, a direct-debit batch whose two details add up, a pending card payment.
      std::string body =
          "<Ntry><Amt Ccy=\"EUR\">2450.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>" + status(v, "BOOK") +
          "<BookgDt><Dt>2026-03-02</Dt></BookgDt><AcctSvcrRef>R1</AcctSvcrRef>\n"
          "<NtryDtls><TxDtls><RltdPties>" +
          party(v, "Dbtr", "ACME Ltd") + "</RltdPties><RmtInf><Ustrd>SALARY</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n"
          "<Ntry><Amt Ccy=\"EUR\">914.30</Amt><CdtDbtInd>DBIT</CdtDbtInd>" +
          status(v, "BOOK") + "<BookgDt><Dt>2026-03-03</Dt></BookgDt>\n<NtryDtls>\n<TxDtls>" +
          detail_amount(v, "EUR", "850.00") + "<RltdPties>" + party(v, "Cdtr", "Landlord") +
          "</RltdPties></TxDtls>\n<TxDtls>" + detail_amount(v, "EUR", "64.30") + "<RltdPties>" +
          party(v, "Cdtr", "City Power") + "</RltdPties></TxDtls>\n</NtryDtls></Ntry>\n" +
          "<Ntry><Amt Ccy=\"EUR\">18.90</Amt><CdtDbtInd>DBIT</CdtDbtInd>" + status(v, "PDNG") +
          "<BookgDt><Dt>2026-03-31</Dt></BookgDt></Ntry>\n";
      std::string what = "camt.0" + std::to_string(kind) + ".001." + std::to_string(v);
      Statement s = read(camt(kind, v, body));
      // The PDNG entry is counted here and must not appear among the lines.
      EXPECT_EQ(s.not_booked, 1) << what;
      // The body states no balances and no TxsSummry, so there is no figure to disagree with.
      EXPECT_TRUE(s.warnings.empty()) << what;
      // An ASSERT, since the checks below index into the lines and would read past the end of an
      // empty vector.
      ASSERT_EQ(s.lines.size(), 3u) << what;
      expect_lines(s,
                   {{6, {2026, 3, 2}, "ACME Ltd SALARY", 2450},
                    {10, {2026, 3, 3}, "Landlord", -850},
                    {11, {2026, 3, 3}, "City Power", -64.3}},
                   what, "c.xml");
      EXPECT_EQ(s.lines[0].currency, "EUR") << what;
      EXPECT_EQ(s.lines[0].account, "DE02100100109307118603") << what;
      // The id joins the servicer's reference, the booking date and the amount in cents: 2450.00
      // becomes 245000.
      EXPECT_EQ(s.lines[0].id, "R1 2026-03-02 245000") << what;
    }
}

// Details that cannot stand for the booking leave it one line of its booked
// amount, named from the details.
TEST(CamtStatements, DetailsThatAreNotTheBookingLeaveItWhole) {
  struct Case {
    const char* what;
    std::string details;
    double amount;
    std::string description;
  };
  // Each case breaks one condition for splitting. In the first the detail's number equals the
  // booking's, 4500.00, but it is in CHF and the booking in EUR. In the second 0.00 + 8.00 is not
  // 4500.00, and the two texts are joined with "; ". In the third the one stated amount matches
  // the booking, yet the other detail has none, so the entry stays whole and takes the only text
  // there is.
  const Case cases[] = {
      {"in another currency, with a counter-value",
       "<TxDtls><AmtDtls><InstdAmt><Amt Ccy=\"CHF\">4500.00</Amt></InstdAmt><TxAmt><Amt Ccy=\"CHF\">4500.00</Amt>"
       "</TxAmt><CntrValAmt><Amt Ccy=\"EUR\">0.04</Amt></CntrValAmt></AmtDtls>"
       "<RltdPties><Dbtr><Nm>Zurich Employer</Nm></Dbtr></RltdPties></TxDtls>",
       4500, "Zurich Employer"},
      {"that do not add up",
       "<TxDtls><Amt Ccy=\"EUR\">0.00</Amt><RmtInf><Ustrd>Fee</Ustrd></RmtInf></TxDtls>"
       "<TxDtls><Amt Ccy=\"EUR\">8.00</Amt><RmtInf><Ustrd>Card</Ustrd></RmtInf></TxDtls>",
       4500, "Fee; Card"},
      {"one without an amount",
       "<TxDtls><Amt Ccy=\"EUR\">4500.00</Amt></TxDtls><TxDtls><RmtInf><Ustrd>Bonus</Ustrd></RmtInf></TxDtls>",
       4500, "Bonus"},
  };
  for (const Case& c : cases) {
    Statement s = read(camt(53, 8,
                            "<Ntry><Amt Ccy=\"EUR\">4500.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
                            "<BookgDt><Dt>2026-05-04</Dt></BookgDt><NtryDtls>" +
                                c.details + "</NtryDtls></Ntry>\n"));
    ASSERT_EQ(s.lines.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(s.lines[0].amount, c.amount) << c.what;
    EXPECT_EQ(s.lines[0].description, c.description) << c.what;
  }
}

TEST(CamtStatements, StatedFiguresThatDisagreeAreWarnedWithBothFigures) {
  const std::string entries =
      "<Ntry><Amt Ccy=\"EUR\">100.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
      "<BookgDt><Dt>2026-05-04</Dt></BookgDt></Ntry>\n"
      "<Ntry><Amt Ccy=\"EUR\">30.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
      "<BookgDt><Dt>2026-05-05</Dt></BookgDt></Ntry>\n";
  // The amount is written without a sign; `direction` gives it, so "20.00" with DBIT means -20.00.
  // Each balance ends in a line break and so fills one line of the message.
  auto balance = [](const char* code, const char* amount, const char* direction) {
    return std::string("<Bal><Tp><CdOrPrtry><Cd>") + code + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + amount +
           "</Amt><CdtDbtInd>" + direction + "</CdtDbtInd><Dt><Dt>2026-05-31</Dt></Dt></Bal>\n";
  };
  // The entries net 100.00 - 30.00 = 70.00, and -20.00 + 70.00 gives the closing 50.00. The Sum
  // over both entries ignores direction: 100.00 + 30.00 = 130.00.
  const std::string agreeing = balance("PRCD", "20.00", "DBIT") + balance("CLBD", "50.00", "CRDT") +
                               "<TxsSummry><TtlNtries><NbOfNtries>2</NbOfNtries><Sum>130.00</Sum></TtlNtries>"
                               "<TtlCdtNtries><NbOfNtries>1</NbOfNtries><Sum>100.00</Sum></TtlCdtNtries>"
                               "</TxsSummry>\n";
  // Comparing with an empty vector, not testing empty(), makes a failure print the warnings
  // themselves.
  EXPECT_EQ(read(camt(53, 8, agreeing + entries)).warnings, std::vector<std::string>{});

  // Here 20.00 + 70.00 gives 90.00 against a stated 50.00, the count is 3 against 2, and the
  // debits are 35.00 against 30.00. The debit count of 1 is right and must bring no warning.
  const std::string disagreeing = balance("OPBD", "20.00", "CRDT") + balance("CLBD", "50.00", "CRDT") +
                                  "<TxsSummry><TtlNtries><NbOfNtries>3</NbOfNtries></TtlNtries>"
                                  "<TtlDbtNtries><NbOfNtries>1</NbOfNtries><Sum>35.00</Sum></TtlDbtNtries>"
                                  "</TxsSummry>\n";
  EXPECT_EQ(read(camt(53, 2, disagreeing + entries)).warnings,
            (std::vector<std::string>{
                "c.xml line 7: the booked entries take the opening balance (OPBD) of 20.00 to 90.00, but the "
                "closing balance (CLBD) is 50.00",
                "c.xml line 8: TxsSummry counts 3 entries (TtlNtries/NbOfNtries), the statement holds 2",
                "c.xml line 8: TxsSummry gives 35.00 for the debit entries (TtlDbtNtries/Sum), they add up to 30.00"}));
}
