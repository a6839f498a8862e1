// A run over several statements: overlaps within one account only, one
// currency, amounts the data disk can hold, the files' own figures.
#include <gtest/gtest.h>

#include "support/checkbook_workspace.hpp"
#include "support/disk_fixture.hpp"

using namespace checkbook_testing;

namespace {

// Runs the whole checkbook command through tool() on small statements put into a workspace, and
// checks exit status, messages and results. camt() and entry() build the input, dry_run() runs it
// for 2026 without a folder, and summary() cuts the one line of counts out of the output. The last
// two tests give --out instead, so they also check what the run leaves in the folder. Messages
// quote file paths and line numbers, so the line breaks in the built XML matter.
const std::string rules_text = "default = \"1601\"\n";

// A CAMT message (.053 or .054) of one account with the given entries.
std::string camt(int kind, const std::string& iban, const std::string& ccy, const std::string& entries) {
  const char* root = kind == 53 ? "BkToCstmrStmt" : "BkToCstmrDbtCdtNtfctn";
  const char* part = kind == 53 ? "Stmt" : "Ntfctn";
  return "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.0" + std::to_string(kind) +
         ".001.08\">\n<" + root + "><" + part + "><Acct><Id><IBAN>" + iban + "</IBAN></Id><Ccy>" + ccy +
         "</Ccy></Acct>\n" + entries + "</" + part + "></" + root + "></Document>\n";
}

// Entries are booked debits of one fixed day, so two calls with the same arguments give entries
// that cannot be told apart. An empty `ref` or `details` leaves its tag out altogether, which is
// not the same as an empty tag.
std::string entry(const std::string& amount, const std::string& ccy, const std::string& ref,
                  const std::string& text, const std::string& details = "") {
  return "<Ntry><Amt Ccy=\"" + ccy + "\">" + amount + "</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
         "<BookgDt><Dt>2026-04-07</Dt></BookgDt>" +
         (ref.empty() ? "" : "<AcctSvcrRef>" + ref + "</AcctSvcrRef>") + "<AddtlNtryInf>" + text +
         "</AddtlNtryInf>" + (details.empty() ? "" : "<NtryDtls>" + details + "</NtryDtls>") + "</Ntry>\n";
}

// The summary line of a dry run of 2026.
std::string summary(const Outcome& o) {
  // Searches backwards for the phrase, then for the line break before it, to get the start of that
  // line. If the phrase is missing, the whole output comes back behind "(none)", so the failed
  // comparison shows what the run said.
  std::size_t at = o.out.rfind(" of 2026; left out:");
  if (at == std::string::npos) return "(none) " + o.out + o.err;
  at = o.out.rfind('\n', at);
  at = at == std::string::npos ? 0 : at + 1;
  // With no closing line break find gives npos, and substr then simply stops at the end of the
  // text.
  return o.out.substr(at, o.out.find('\n', at) - at);
}

// Needs no --out, because the command accepts --dry-run in its place. The fixed --year keeps the
// result independent of today's date and of which year most lines have.
Outcome dry_run(Workspace& w, const std::vector<std::string>& statements, const std::string& rules = rules_text) {
  std::vector<std::string> args = {"checkbook", "--rules", w.put("rules.toml", rules), "--dry-run", "--year", "2026"};
  for (const std::string& s : statements) args.push_back(s);
  return tool(args);
}

}  // namespace

TEST(CheckbookAccounts, OverlapsAreFoundWithinOneAccountBetweenStatements) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    std::string summary;
  };
  const std::string coffee = entry("3.20", "EUR", "", "Cafe");
  // Two equal charges stay two when the accounts differ, or when one statement holds both.
  // Downloading that statement again adds two equal lines, and just those two are left out: 4 - 2
  // = 2. In the last case there are three lines, 10.00 from the statement and 4.00 and 6.00 from
  // the notification; the two details cover the 10.00, so two entries remain and one line is left
  // out.
  const Case cases[] = {
      {"one charge on two cards on one day",
       {{"a.xml", camt(53, "DE01", "EUR", coffee)}, {"b.xml", camt(53, "DE02", "EUR", coffee)}},
       "2 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 0 lines already in another "
       "statement"},
      {"two coffees on one day in one statement, and the statement downloaded again",
       {{"a.xml", camt(53, "DE01", "EUR", coffee + coffee)}, {"b.xml", camt(53, "DE01", "EUR", coffee + coffee)}},
       "2 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 2 lines already in another "
       "statement"},
      // Banks number NtryRef afresh; the servicer's reference, date and
      // amount are the entry.
      {"the same reference on another amount is another entry",
       {{"a.xml", camt(53, "DE01", "EUR", entry("3.20", "EUR", "R1", "Cafe"))},
        {"b.xml", camt(53, "DE01", "EUR", entry("3.30", "EUR", "R1", "Cafe"))}},
       "2 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 0 lines already in another "
       "statement"},
      {"a notification detailing an entry the statement books",
       {{"s.xml", camt(53, "DE01", "EUR", entry("10.00", "EUR", "R7", "Batch"))},
        {"n.xml", camt(54, "DE01", "EUR",
                       entry("10.00", "EUR", "R7", "Batch",
                             "<TxDtls><Amt Ccy=\"EUR\">4.00</Amt><CdtDbtInd>DBIT</CdtDbtInd></TxDtls>"
                             "<TxDtls><Amt Ccy=\"EUR\">6.00</Amt><CdtDbtInd>DBIT</CdtDbtInd></TxDtls>"))}},
       "2 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 1 line already in another "
       "statement"},
  };
  for (const Case& c : cases) {
    // A fresh workspace for each case, since the cases reuse file names such as a.xml.
    Workspace w;
    std::vector<std::string> paths;
    for (const auto& [name, text] : c.files) paths.push_back(w.put(name, text));
    Outcome o = dry_run(w, paths);
    EXPECT_EQ(o.status, 0) << c.what << "\n" << o.err;
    EXPECT_EQ(summary(o), c.summary) << c.what;
  }
}

TEST(CheckbookAccounts, ARunKeepsOneCurrency) {
  Workspace w;
  std::string eur = w.put("eur.xml", camt(53, "DE01", "EUR", entry("3.20", "EUR", "", "Cafe")));
  std::string chf = w.put("chf.xml", camt(53, "CH01", "CHF", entry("4.00", "CHF", "", "Kaffee")));
  Outcome o = dry_run(w, {eur, chf});
  // A refused run ends in 2; a run that only lacks a rule for some line returns 1.
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "pwtool: statements of two currencies, EUR (" + eur + " line 4) and CHF (" + chf +
                       " line 4): give [format] currency = \"EUR\" (or \"CHF\") in the rules file to keep one: "
                       "nothing written\n");
  // The default has to come before [format]: in TOML a key below a table header belongs to that
  // table.
  o = dry_run(w, {eur, chf}, rules_text + "[format]\ncurrency = \"CHF\"\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // With a currency chosen, the EUR line is no longer an error but is counted as left out, and the
  // run succeeds.
  EXPECT_EQ(summary(o),
            "1 entry of 2026; left out: 0 lines without a date, 0 lines of another year, 0 lines already in another "
            "statement, 1 line in another currency than CHF");
  // The left-out line is still listed, with dashes where its code would stand and the reason
  // behind them.
  EXPECT_NE(o.out.find(eur + ":4  2026-04-07  ----  in EUR, not CHF  Cafe"), std::string::npos) << o.out;
}

// The limit is inclusive and is checked twice, on a single line and on the sum of a category in a
// month. 16777217.00 fails alone. 16777216.00 passes alone, but with 1.00 more in the same month
// the sum is 16777217.00 and the run is refused.
TEST(CheckbookAccounts, AmountsPastWhatTheDataDiskHoldsAreRefused) {
  Workspace w;
  std::string big = w.put("big.xml", camt(53, "DE01", "EUR", entry("16777217.00", "EUR", "", "Yacht")));
  Outcome o = dry_run(w, {big});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "pwtool: " + big + " line 4: the amount -16777217.00 is more than the data disk holds (16777216 "
                                      "whole units)\n");
  std::string two = w.put("two.xml", camt(53, "DE01", "EUR",
                                          entry("16777216.00", "EUR", "A", "Yacht") + entry("1.00", "EUR", "B", "Oar")));
  o = dry_run(w, {two});
  EXPECT_EQ(o.status, 2);
  // Category 16 is the front of the default code 1601, and month 04 comes from the booking date
  // that entry() writes.
  EXPECT_EQ(o.err, "pwtool: the entries of category 16 in month 04 of 2026 add up to 16777217.00, more than the data "
                   "disk holds (16777216 whole units): nothing written\n");
}

TEST(CheckbookAccounts, TheFilesOwnFiguresAreWarnedAboutAndCounted) {
  Workspace w;
  std::string s = w.put(
      "s.xml", camt(53, "DE01", "EUR",
                    "<TxsSummry><TtlNtries><NbOfNtries>2</NbOfNtries></TtlNtries></TxsSummry>\n" +
                        entry("3.20", "EUR", "", "Cafe")));
  Outcome o = dry_run(w, {s});
  EXPECT_EQ(o.status, 0) << o.err;
  // Compares the whole error output, so a second message of any kind would fail the test.
  EXPECT_EQ(o.err, "pwtool: " + s + " line 4: TxsSummry counts 2 entries (TtlNtries/NbOfNtries), the statement "
                                    "holds 1\n");
  EXPECT_NE(o.out.find("\n1 figure that a statement states of itself disagree with its entries (see above)\n"),
            std::string::npos)
      << o.out;
}

TEST(CheckbookAccounts, ARunOfNoEntryIsRefusedUnlessAllowed) {
  Workspace w;
  // Booked nothing yet: every entry pending.
  std::string pending = w.put(
      "p.xml", camt(53, "DE01", "EUR",
                    "<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>PDNG</Cd></Sts></Ntry>\n"));
  std::string rules = w.put("rules.toml", rules_text);
  // A real run with --out. The pending entry yields no line, hence "0 dated lines", and the
  // refusal comes before the write, so lkdata must not exist afterwards.
  Outcome o = tool({"checkbook", pending, "--rules", rules, "--out", w.cb()});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("this run would leave no entry from 0 dated lines: nothing written"), std::string::npos)
      << o.err;
  EXPECT_FALSE(w.exists("cb/lkdata"));
  // The same run with --allow-empty does write, and the pointer file then counts 0 entries.
  o = tool({"checkbook", pending, "--rules", rules, "--out", w.cb(), "--allow-empty"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(pointer_count(w), 0);
}

TEST(CheckbookAccounts, ATwoDigitYearIsTheOneNearestTheDataDisksYear) {
  // The fixture supplies a data disk of 1999. With no --year given, that year both settles the
  // century of two-digit years and selects the lines.
  testing_support::DiskFixture d("1999");
  Workspace w;
  // The two records differ in the mark before the year: 3/11/99 is read as 1999, while 3/12'99
  // becomes 2099 and so falls in another year.
  std::string qif = w.put("old.qif", "!Type:Bank\nD3/11/99\nT-5.00\nPShop\n^\nD3/12'99\nT-6.00\nPShop\n^\n");
  Outcome o = tool({"checkbook", qif, "--rules", w.put("rules.toml", rules_text), "--out", "/B"}, d.files);
  // Stops here on failure, because the last check dereferences the contents of a file that only a
  // successful run writes.
  ASSERT_EQ(o.status, 0) << o.err;
  // "/" takes the century nearest 1999; "'" is always the 2000s.
  EXPECT_NE(o.out.find("1 entry of 1999; left out: 0 lines without a date, 1 line of another year"),
            std::string::npos)
      << o.out;
  // The stored date is month, day and two-digit year, so 11 March 1999 is "031199".
  EXPECT_EQ(entries_of(*d.files.contents("/B/lkdata")).at(0).date, "031199");
}
