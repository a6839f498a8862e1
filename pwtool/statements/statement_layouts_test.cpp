// Common statement layouts, each a small statement and its rules, through
// to the checkbook entries.
#include <gtest/gtest.h>

#include "support/checkbook_workspace.hpp"

using namespace checkbook_testing;

namespace {

// One run of the tool: the rules are appended to rules_head, and the entries are compared in
// order, as entry_text writes them.
struct Layout {
  const char* what;
  std::string rules, statement;
  std::vector<std::string> entries;  // date, code and amount of each
  std::string summary = "";          // a part of the summary line
};

// Two fixed decimals let amounts be compared as text rather than as doubles. Dates come out as
// month, day and two-digit year, so 2 March 2026 is "030226". Money out is positive here, the
// reverse of a statement's sign: a refund of 4.50 shows as "-4.50".
std::string entry_text(const datadisk::LedgerEntry& e) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", e.amount);
  return e.date + " " + e.code + " " + amount;
}

// The default must stand before the first [[rule]], since in TOML a key after a table header
// belongs to that table. The layouts' own text can follow because it opens with [columns].
const std::string rules_head =
    "default = \"1600\"\n[[rule]]\ncontains = \"grocer\"\ncode = \"0501\"\n"
    "[[rule]]\ncontains = \"own savings\"\ncode = \"skip\"\n";

// In the CR and DR layout the mark outweighs the sign: "-4.50 CR" is still money in, so its entry
// is -4.50. In the last layout, skip_when drops the "Total" line and the repeated header, and the
// "own savings" rule drops the transfer, which gives the 2 and 1 of the summary. "(42.15)" is read
// as -42.15, and "-1.0000" passes because its extra decimals are zeros.
const Layout layouts[] = {
    {"compact dates and a direction column of Af and Bij",
     "[columns]\ndate = \"Datum\"\ndescription = \"Naam / Omschrijving\"\namount = \"Bedrag (EUR)\"\n"
     "direction = \"Af Bij\"\n[format]\ndate = \"%Y%m%d\"\ndecimal = \",\"\ndirection_out = \"Af\"\n"
     "direction_in = \"Bij\"\n",
     "\"Datum\",\"Naam / Omschrijving\",\"Af Bij\",\"Bedrag (EUR)\"\n"
     "\"20260302\",\"Corner Grocer\",\"Af\",\"42,15\"\n\"20260303\",\"Refund\",\"bij\",\"4,50\"\n",
     {"030226 0501 42.15", "030326 1600 -4.50"}},
    {"headers and directions that differ in case beyond Latin-1",
     "[columns]\ndate = \"DATA\"\ndescription = \"OPIS\"\namount = \"KWOTA Z\xC5\x81\"\ndirection = \"STRONA\"\n"
     "[format]\ndate = \"%Y%m%d\"\ndecimal = \",\"\ndirection_out = \"WYP\xC5\x81" "ATA\"\ndirection_in = \"wp\xC5\x82" "ata\"\ndelimiter = \";\"\n",
     "Data;Opis;Kwota z\xC5\x82;Strona\n20260302;Corner Grocer;42,15;wyp\xC5\x82" "ata\n20260303;Refund;4,50;WP\xC5\x81" "ATA\n",
     {"030226 0501 42.15", "030326 1600 -4.50"}},
    {"CR and DR after the amount, day month-name year",
     "[columns]\ndate = 1\ndescription = 2\namount = 3\n[format]\nheader = false\ndate = \"%d %b %Y\"\n",
     "02 Mar 2026,Corner Grocer,42.15 DR\n03 MAR 2026,Refund,-4.50 CR\n",
     {"030226 0501 42.15", "030326 1600 -4.50"}},
    {"thousands separated by narrow and thin spaces, two-digit years",
     "[columns]\ndate = \"D\"\ndescription = \"T\"\namount = \"A\"\n[format]\ndate = \"%d.%m.%y\"\ndecimal = "
     "\",\"\n"
     "delimiter = \";\"\n",
     "D;T;A\n02.03.26;Grocer;-1\xE2\x80\xAF"
     "042,15\n03.03.26;Grocer;-2\xE2\x80\x89"
     "000,00\n",
     {"030226 0501 1042.15", "030326 0501 2000.00"}},
    {"totals and a second header skipped, a transfer left out by a rule, parentheses as money out",
     "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n[format]\ndate = "
     "\"%m/%d/%Y\"\n"
     "skip_when = \"^(total|date)$\"\n",
     "Date,Text,Amount\n03/02/2026,Grocer,(42.15)\nTotal,,-42.15\nDate,Text,Amount\n"
     "03/04/2026,To own savings,-500.00\n03/05/2026,Grocer,-1.0000\n",
     {"030226 0501 42.15", "030526 0501 1.00"},
     "2 lines that skip_when skips, 1 line a rule skips"},
};

}  // namespace

// Runs the whole tool on each layout in a workspace of its own, so no checkbook carries over to
// the next.
TEST(StatementLayouts, EachLayoutBecomesItsEntries) {
  for (const Layout& l : layouts) {
    Workspace w;
    std::string bank = w.put("bank.csv", l.statement), rules = w.put("rules.toml", rules_head + l.rules);
    Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
    // A failure here ends the test, as there would be no entries worth comparing; the checks below
    // report and let the remaining layouts run.
    ASSERT_EQ(o.status, 0) << l.what << "\n" << o.err;
    std::vector<std::string> got;
    for (const datadisk::LedgerEntry& e : entries(w)) got.push_back(entry_text(e));
    EXPECT_EQ(got, l.entries) << l.what;
    EXPECT_NE(o.out.find(l.summary), std::string::npos) << l.what << "\n" << o.out;
  }
}

// Each case must fail with status 2, name the file and line, and leave no checkbook data behind.
TEST(StatementLayouts, WrongColumnsAndFieldsAreErrorsNamingTheLine) {
  struct Case {
    std::string rules, statement, message;
  };
  const std::string by_number =
      "[columns]\ndate = 1\ndescription = 2\namount = 3\n[format]\nheader = false\n";
  // Column 4 must hold "Af" or "Bij"; the case using this layout puts "Out" there.
  const std::string direction =
      "[columns]\ndate = 1\ndescription = 2\namount = 3\ndirection = 4\n[format]\nheader = false\n"
      "direction_out = \"Af\"\ndirection_in = \"Bij\"\n";
  // The messages tell a wrong rules file from a damaged statement. Column 5 is missing from the
  // first line already, so the rules are blamed; a second line with 2 fields after a first with 3
  // points at the file.
  const Case cases[] = {
      // A column past the end of the row is not an empty date.
      {"[columns]\ndate = 5\ndescription = 2\namount = 3\n[format]\nheader = false\n", "2026-03-02,a,1\n",
       " line 1: no column 5 (columns.date): the line has 3 fields; correct the rules file"},
      // A date column empty on every line is the wrong column.
      {"[columns]\ndate = 2\ndescription = 3\namount = 1\n[format]\nheader = false\n",
       "1,,2026-03-02\n2,,2026-03-03\n",
       " line 1: column 2 (columns.date) is empty on every line: is it the right column? Correct the rules "
       "file"},
      {"[columns]\ndate = 1\ndescription = 3\namount = 2\n[format]\nheader = false\n", "2026-03-02,1,\n",
       " line 1: column 3 (columns.description) is empty on every line"},
      {direction, "2026-03-02,a,1,Out\n",
       " line 1: the direction \"Out\" is neither \"Af\" (money out) nor \"Bij\" (money in)"},
      // A line cut short is the file's fault, not the rules'.
      {by_number, "2026-03-02,a,1\n2026-03-03,b\n",
       " line 2: the line has 2 fields where the first line has 3, so no column 3 (columns.amount): is the file "
       "cut short?"},
      {by_number, "2026-02-30,a,1\n", " line 1: the date \"2026-02-30\" does not exist"},
      {by_number, "2026-03-02,a,-(12.00)\n", " line 1: the amount \"-(12.00)\" does not parse"},
      {by_number, "2026-03-02,a,12.345\n", " line 1: the amount \"12.345\" has more than two decimals: a checkbook keeps cents"},
  };
  for (const Case& c : cases) {
    Workspace w;
    std::string bank = w.put("bank.csv", c.statement), rules = w.put("rules.toml", rules_head + c.rules);
    Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
    EXPECT_EQ(o.status, 2) << c.message;
    // Compares only the beginning of the error, so a message here may stop before the tool's own
    // text does. The 8 is the length of "pwtool: ".
    EXPECT_EQ(o.err.substr(0, 8 + bank.size() + c.message.size()), "pwtool: " + bank + c.message) << o.err;
    // The refusal must come before anything is written.
    EXPECT_FALSE(w.exists("cb/lkdata"));
  }
}

TEST(StatementLayouts, LinearPatternsKeepALongDescriptionQuick) {
  // A pattern that backtracks exponentially elsewhere: RE2 takes it in time
  // linear in the text.
  Workspace w;
  // 4000 letters without a "c": the first regex can split them in very many ways, yet never
  // matches.
  std::string bank = w.put("bank.csv", "Date,Text,Amount\n2026-03-02," + std::string(4000, 'a') + ",-1\n");
  // With the first rule failing, the second decides: "A{3}$" matches the last three letters, which
  // gives code 0601.
  std::string rules =
      w.put("rules.toml",
            "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n"
            "[[rule]]\nregex = \"(a|aa)*c\"\ncode = \"0501\"\n[[rule]]\nregex = \"A{3}$\"\ncode = "
            "\"0601\"\n");
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(entries(w).at(0).code, "0601");  // case-insensitive, anchored at the end
}
