/*
 * Runs the checkbook subcommand as a user would: a test writes bank statements and a TOML rules
 * file into a workspace, passes a command line to tool, and checks the exit status, the printed
 * text and the files left behind. The result is a pair of files that must agree: pointer holds the
 * number of entries and lkdata holds one 61-byte record for each. Status 0 means done, 1 means
 * lines that no rule takes, and 2 means refused input. The CheckbookFiles test goes below the
 * command line and calls write_checkbook_files on files in memory, stopping it at each file call
 * in turn.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/memory_file_ops.hpp"
#include "datadisk/records.hpp"
#include "pwtool/run.hpp"
#include "pwtool/statements/checkbook_files.hpp"
#include "support/checkbook_workspace.hpp"

using datadisk::Bytes;
using namespace checkbook_testing;

namespace {

const std::string columns = "[columns]\ndate = \"Date\"\ndescription = \"Text\"\namount = \"Amount\"\n";
// The default has to come before [columns], because in TOML a key after a table header belongs to
// that table. With a default no line stays unmatched, so tests that use these rules get code 1600
// for texts such as Coffee or Rent.
const std::string rules_with_default = "default = \"1600\"\n" + columns +
                                       "[[rule]]\ncontains = \"salary\"\ncode = \"0105\"\n"
                                       "[[rule]]\ncontains = \"grocer\"\ncode = \"0500\"\n";

std::string statement(const std::vector<std::string>& lines) {
  std::string s = "Date,Text,Amount\n";
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

// Checks the stored bytes themselves, since another program reads these files. The rules are
// written in lower case, so SALARY ACME getting code 0105 also shows that contains ignores case.
TEST(CheckbookCommand, WritesTheRecordsTheTransferReadsWithIncomeAndExpenseSigns) {
  Workspace w;
  std::string bank =
      w.put("bank.csv", statement({"2026-03-15,SALARY ACME,99", "2026-03-16,Corner Grocer Müller,-45.50",
                                   "2026-03-17,Corner Grocer refund,0.50"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "3 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 0 lines already "
            "in another statement\n" +
                w.cb() + ": pointer and lkdata hold 3 entries\n");
  EXPECT_EQ(w.read("cb/pointer"), Bytes({3, 0, 0, 0, 0, 0}));
  Bytes lk = w.read("cb/lkdata");
  ASSERT_EQ(lk.size(), 3u * 61);
  // Records are numbered from 1 here, so record(2) is bytes 61 to 121 of lkdata.
  auto record = [&](int r) { return Bytes(lk.begin() + (r - 1) * 61, lk.begin() + r * 61); };
  // Builds a record by hand instead of with the program's own encoder, so an encoder mistake
  // cannot hide. The parts are 4 spaces, the text padded to 30, 6 characters of date, 4 of code
  // and 8 bytes of amount, 52 in total; the resize adds 9 spaces to reach 61. The text must not
  // exceed 30 bytes, or the unsigned subtraction wraps around.
  auto expected = [](const std::string& text, const std::string& date_code, Bytes amount) {
    std::string head = "    " + text + std::string(30 - text.size(), ' ') + date_code;
    Bytes b(head.begin(), head.end());
    b.insert(b.end(), amount.begin(), amount.end());
    b.resize(61, ' ');
    return b;
  };
  // Income keeps the bank's sign; money spent counts positive in an
  // expense category and a refund negative. The text is code page 437.
  EXPECT_EQ(record(1), expected("SALARY ACME", "0315260105", {0, 0, 0, 0, 0, 0, 0x46, 0x87}));
  // The text is passed as stored bytes, where the umlaut is the single byte 0x81. Given as UTF-8
  // it would take two bytes and the padding would come out one space short.
  EXPECT_EQ(record(2), expected("Corner Grocer M\x81ller", "0316260500", {0, 0, 0, 0, 0, 0, 0x36, 0x86}));
  EXPECT_EQ(record(3), expected("Corner Grocer refund", "0317260500", {0, 0, 0, 0, 0, 0, 0x80, 0x80}));
}

// Without --year the lines vote: one of 2025 against two of 2026 gives 2026, and the December line
// is left out and counted. The runs share one output folder without --append, so each replaces the
// entries of the one before.
TEST(CheckbookCommand, YearFilterTakesTheYearMostLinesHaveOrTheOneAsked) {
  Workspace w;
  std::string bank =
      w.put("bank.csv", statement({"2025-12-30,Grocer,-1", "2026-01-02,Grocer,-2", "2026-01-03,Grocer,-3"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
  EXPECT_NE(o.out.find("2 entries of 2026; left out: 0 lines without a date, 1 line of another year"),
            std::string::npos)
      << o.out;
  // Stored dates are month, day and two-digit year, so 2026-01-02 becomes 010226. Using at() makes
  // an empty result throw instead of reading past the end.
  EXPECT_EQ(entries(w).at(0).date, "010226");
  o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb(), "--year", "2025"});
  ASSERT_EQ(entries(w).size(), 1u);
  EXPECT_EQ(entries(w)[0].date, "123025");
  // A tie goes to the later year.
  std::string tie = w.put("tie.csv", statement({"2025-12-30,Grocer,-1", "2026-01-02,Grocer,-2"}));
  tool({"checkbook", tie, "--rules", rules, "--out", w.cb()});
  EXPECT_EQ(entries(w).at(0).date, "010226");
}

// Equal lines within one statement are separate payments, while equal lines in different
// statements may be the same payment downloaded twice. The count kept for a line is therefore the
// highest that a single statement holds, not the sum and not one.
TEST(CheckbookCommand, OverlappingStatementsCountALineAsOftenAsOneStatementHoldsIt) {
  Workspace w;
  std::string rules = w.put("rules.toml", rules_with_default);
  // Two coffees on one day in March's download; April's download repeats
  // one of them and the rent, and adds a coffee of its own.
  std::string march = w.put(
      "march.csv", statement({"2026-03-30,Coffee,-2.80", "2026-03-30,Coffee,-2.80", "2026-03-31,Rent,-850"}));
  std::string april = w.put(
      "april.csv", statement({"2026-03-30,Coffee,-2.80", "2026-03-31,Rent,-850", "2026-04-01,Coffee,-2.80"}));
  // Of six lines four remain: the coffee of 30 March twice (2 in march, 1 in april), the rent once
  // and the April coffee once. The other two, one coffee and the rent, are reported as already in
  // another statement.
  Outcome o = tool({"checkbook", march, april, "--rules", rules, "--out", w.cb()});
  EXPECT_NE(
      o.out.find("4 entries of 2026; left out: 0 lines without a date, 0 lines of another year, 2 lines "
                 "already in another statement"),
      std::string::npos)
      << o.out;
  std::vector<datadisk::LedgerEntry> e = entries(w);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].date + e[1].date + e[2].date + e[3].date, "033026033026033126040126");
  // A statement that holds the line more often wins, wherever it stands.
  std::string more =
      w.put("more.csv",
            statement({"2026-03-30,Coffee,-2.80", "2026-03-30,Coffee,-2.80", "2026-03-30,Coffee,-2.80"}));
  // Here march holds the coffee twice and the later file three times, so three are kept; taking
  // the first statement's count would give 3 entries in total instead of 4.
  tool({"checkbook", march, more, "--rules", rules, "--out", w.cb()});
  EXPECT_EQ(pointer_count(w), 4);  // three coffees and the rent
}

// Gives --out together with --dry-run, so the missing files at the end show that --dry-run wins
// even when a folder is named. The six lines cover an entry, another year and a line without a
// date.
TEST(CheckbookCommand, DryRunShowsEachLineAndTheTransfersTotalsAndWritesNothing) {
  Workspace w;
  std::string bank = w.put("bank.csv", statement({"2026-03-01,SALARY,1000.40", "2026-03-02,Grocer,-10.40",
                                                  "2026-03-03,Grocer,-10.40", "2026-03-04,Post,-2.5",
                                                  "2025-03-04,Old,-1", ",Closing balance,5"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--dry-run", "--out", w.cb()});
  ASSERT_EQ(o.status, 0) << o.err;
  // The grocer line is -10.40 in the bank's file but is listed as 10.40, the sign it would be
  // stored with in an expense category.
  EXPECT_NE(o.out.find(bank + ":3  2026-03-02  0500       10.40  Grocer\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(bank + ":6  2025-03-04  ----  another year  Old\n"), std::string::npos) << o.out;
  // The transfer's rounding: 10.40 + 10.40 in one sub-account is 21, and
  // -2.5 is -2 (floor of -2.0) while the income rounds to 1000.
  EXPECT_NE(o.out.find("   03  01 Income             1000\n"
                       "   03  05 Groceries            21\n"
                       "   03  16 Other 3               3\n"
                       "   03  17 Total Expense        24\n"
                       "   03  18 Net Income          976\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("4 entries of 2026; left out: 1 line without a date, 1 line of another year"),
            std::string::npos);
  EXPECT_NE(o.out.find("dry run: nothing written\n"), std::string::npos);
  EXPECT_FALSE(w.exists("cb/pointer"));
  EXPECT_FALSE(w.exists("cb/lkdata"));
}

// Each account can have its own rules file, and --append joins the results in one folder. The card
// differs from the giro in column names, date order, decimal sign and the sign of spending, and
// its fields are split by semicolons although its rules set no separator.
TEST(CheckbookCommand, AppendAddsASecondAccountAndAPlainRunReplaces) {
  Workspace w;
  std::string giro = w.put("giro.csv", statement({"2026-01-05,Grocer,-20", "2026-01-28,SALARY,2000"}));
  std::string card =
      w.put("card.csv", "When;What;Spent\n07.01.2026;Bookshop;12,00\n08.01.2026;Grocer;8,00\n");
  std::string giro_rules = w.put("giro.toml", rules_with_default);
  // With money_out set to positive, a spending of 12,00 is stored as 12 in an expense category;
  // read with the bank's usual sign it would count as a refund.
  std::string card_rules = w.put("card.toml",
                                 "default = \"1001\"\n"
                                 "[columns]\ndate = \"When\"\ndescription = \"What\"\namount = \"Spent\"\n"
                                 "[format]\ndate = \"%d.%m.%Y\"\ndecimal = \",\"\nmoney_out = \"positive\"\n"
                                 "[[rule]]\ncontains = \"grocer\"\ncode = \"0502\"\n");
  ASSERT_EQ(tool({"checkbook", giro, "--rules", giro_rules, "--out", w.cb()}).status, 0);
  Bytes first = w.read("cb/lkdata");
  Outcome o = tool({"checkbook", card, "--rules", card_rules, "--out", w.cb(), "--append"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("pointer and lkdata hold 4 entries (2 before, 2 added)"), std::string::npos) << o.out;
  EXPECT_EQ(pointer_count(w), 4);
  Bytes after = w.read("cb/lkdata");
  ASSERT_EQ(after.size(), 4u * 61);
  // The first 122 bytes are the two giro records (2 * 61). Appending must leave them byte for byte
  // as they were and put new records after them.
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 122), first);
  EXPECT_EQ(entries(w)[2].code, "1001");
  EXPECT_EQ(entries(w)[2].amount, 12);
  EXPECT_EQ(entries(w)[3].code, "0502");
  // Without --append the folder's two files hold this run's entries alone.
  tool({"checkbook", card, "--rules", card_rules, "--out", w.cb()});
  EXPECT_EQ(pointer_count(w), 2);
  EXPECT_EQ(w.read("cb/lkdata").size(), 2u * 61);
}

// Reads back what an ordinary run has written, so the text must survive the way to code page 437
// and back to UTF-8. The entries show exact amounts and the totals rounded ones: 12.50 is listed,
// 13 is totalled, and 2500 - 13 = 2487.
TEST(CheckbookCommand, ShowListsTheEntriesAndTheirTotals) {
  Workspace w;
  std::string bank =
      w.put("bank.csv", statement({"2026-02-01,SALARY ACME LTD,2500", "2026-02-03,Grocer Müller,-12.5"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
  Outcome o = tool({"checkbook", "--show", w.cb()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "entry  date      code        amount  text\n"
            "    1  02/01/26  0105     2500.00  SALARY ACME LTD\n"
            "    2  02/03/26  0500       12.50  Grocer Müller\n"
            "\n"
            "Totals as the transfer writes them for a data disk of a year ending in 26 (2 of 2 entries):\n"
            "month  item                amount\n"
            "   02  01 Income             2500\n"
            "   02  05 Groceries            13\n"
            "   02  17 Total Expense        13\n"
            "   02  18 Net Income         2487\n");
  // Totals for a data disk of another year: the transfer would skip them all.
  EXPECT_NE(tool({"checkbook", "--show", w.cb(), "--year", "2025"})
                .out.find("for the data disk of 2025 (0 of 2 entries)"),
            std::string::npos);
}

// Leaves out the default, so a text without a matching rule has no code. Every such line is listed
// before the summary, so a user can mend the rules in one go, and the matching grocer line is not
// written alone. Status 1 tells this apart from the status 2 of refused input, and a dry run
// returns it too.
TEST(CheckbookCommand, LinesNoRuleTakesAreListedAndNothingIsWritten) {
  Workspace w;
  std::string bank = w.put(
      "bank.csv", statement({"2026-01-02,Grocer,-2", "2026-01-03,Post office,-3", "2026-01-04,Cinema,-9"}));
  std::string rules = w.put("rules.toml", columns + "[[rule]]\ncontains = \"grocer\"\ncode = \"0501\"\n");
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--out", w.cb()});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(
      o.err,
      bank + " line 3: no rule matches \"Post office\"\n" + bank +
          " line 4: no rule matches \"Cinema\"\n"
          "pwtool: 2 lines match no rule and the rules give no default: nothing written (add a rule or a "
          "default)\n");
  EXPECT_FALSE(w.exists("cb/pointer"));
  EXPECT_EQ(tool({"checkbook", bank, "--rules", rules, "--dry-run"}).status, 1);
}

// Starts from a good pair of files and keeps their bytes, so that each refusal can be checked
// against them. Most cases change a single thing in a command line that otherwise works, which
// ties the message to that one cause.
TEST(CheckbookCommand, EveryBadInputIsRefusedWithStatusTwoAndNothingWritten) {
  Workspace w;
  std::string good = w.put("good.csv", statement({"2026-01-02,Grocer,-2"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  ASSERT_EQ(tool({"checkbook", good, "--rules", rules, "--out", w.cb()}).status, 0);
  const Bytes pointer = w.read("cb/pointer"), lkdata = w.read("cb/lkdata");
  std::string bad_date = w.put("date.csv", statement({"2026-01-02,Grocer,-2", "02.01.2026,Grocer,-2"}));
  std::string bad_amount = w.put("amount.csv", statement({"2026-01-02,Grocer,2 x"}));
  std::string no_column = w.put("column.csv", "Date,Words,Amount\n2026-01-02,Grocer,-2\n");
  std::string bad_code = w.put("code.toml", columns + "[[rule]]\ncontains = \"x\"\ncode = \"1700\"\n");
  std::string bad_regex = w.put("regex.toml", columns + "[[rule]]\nregex = \"[x\"\ncode = \"0501\"\n");
  std::string not_toml = w.put("not.toml", columns + "[[rule]\n");
  fs::create_directory(w.path("damaged"));
  // The length 6 is needed because a string built from the literal alone would end at the first
  // zero byte. The pointer says 5 entries while 122 bytes of lkdata make 2, the mismatch that
  // --append must refuse.
  w.put("damaged/pointer", std::string("\x05\0\0\0\0\0", 6));
  w.put("damaged/lkdata", std::string(122, ' '));
  // Makes lkdata itself a folder, so the name exists but cannot be read or replaced as a file.
  fs::create_directories(w.path("folders/lkdata"));
  fs::create_directory(w.path("empty"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is the start of the expected error without its "pwtool: " prefix. Some stop
  // early, such as the amount case that ends after the decimal setting, because only this much is
  // compared.
  const std::vector<Case> cases = {
      {{"checkbook", bad_date, "--rules", rules, "--out", w.cb()},
       bad_date + " line 3: the date \"02.01.2026\" does not parse (date = \"%Y-%m-%d\")"},
      {{"checkbook", good, bad_amount, "--rules", rules, "--out", w.cb()},
       bad_amount + " line 2: the amount \"2 x\" does not parse (decimal = \".\";"},
      {{"checkbook", no_column, "--rules", rules, "--out", w.cb()},
       no_column + " line 1: no column \"Text\" (columns.description) in the header line (it has \"Date\", "
                   "\"Words\", \"Amount\")"},
      {{"checkbook", good, "--rules", bad_code, "--out", w.cb()},
       bad_code +
           " line 7: code \"1700\" is no code: category 01 to 16 and sub-account 01 to 10 (or 00), such as "
           "\"0501\""},
      {{"checkbook", good, "--rules", bad_regex, "--out", w.cb()},
       bad_regex +
           " line 6: the [[rule]] of line 5: RE2 does not take the regular expression \"[x\": missing ]"},
      {{"checkbook", good, "--rules", not_toml, "--out", w.cb()}, not_toml + " line 5: not valid TOML: "},
      {{"checkbook", w.path("missing.csv"), "--rules", rules, "--out", w.cb()},
       w.path("missing.csv") + ": the statement cannot be read (No such file or directory)"},
      {{"checkbook", good, "--rules", w.path("missing.toml"), "--out", w.cb()},
       w.path("missing.toml") + ": the rules file cannot be read (No such file or directory)"},
      {{"checkbook", good, "--rules", rules, "--out", w.path("nowhere")},
       w.path("nowhere") + ": no such folder"},
      {{"checkbook", good, "--rules", rules, "--out", w.path("damaged"), "--append"},
       w.path("damaged") + ": pointer counts 5 entries but lkdata holds 2"},
      {{"checkbook", good, "--rules", rules}, "checkbook wants --out DIR (or --dry-run)"},
      {{"checkbook", "--rules", rules, "--out", w.cb()},
       "checkbook wants one or more statements (or --show DIR)"},
      {{"checkbook", good, "--out", w.cb()}, "checkbook wants --rules RULES.toml"},
      {{"checkbook", good, "--rules", rules, "--dry-run", "--append"}, "--append wants --out DIR"},
      {{"checkbook", good, "--show", w.cb()},
       "--show DIR takes no statements, --rules, --out, --append or --dry-run"},
      {{"checkbook", "--show", w.path("nowhere")}, w.path("nowhere") + ": no such folder"},
      {{"checkbook", "--show", w.path("empty")},
       w.path("empty") + ": no checkbook files (pointer and lkdata) to show; pwtool checkbook with --out " +
           w.path("empty") + " writes them"},
      {{"checkbook", w.cb(), "--rules", rules, "--out", w.cb()},
       w.cb() + ": a folder, not a statement: name the file itself"},
      {{"checkbook", good, "--rules", rules, "--out", w.path("folders")},
       w.path("folders") +
           ": lkdata there is a folder, where the checkbook file lkdata belongs: move it out of the way"},
      {{"checkbook", "--show", w.path("folders")}, w.path("folders") + ": lkdata there is a folder"},
      {{"checkbook", good, "--rules", rules, "--out", w.cb(), "--year", "26"},
       "--year: Value 26 not in range"},
  };
  for (const Case& c : cases) {
    Outcome o = tool(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    // The 8 is the length of "pwtool: ". Comparing a prefix lets the rest of a message change,
    // while the newline count below still holds it to a single line.
    EXPECT_EQ(o.err.substr(0, 8 + c.message.size()), "pwtool: " + c.message) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // Checked inside the loop, so a case that touches the files is named by its own message
    // instead of showing up in a later one.
    EXPECT_EQ(w.read("cb/pointer"), pointer) << c.message;
    EXPECT_EQ(w.read("cb/lkdata"), lkdata) << c.message;
  }
}

// Tests both sides of the limit: 32767 entries are written, and one more by --append is refused
// with the old files unchanged. The 32767 lines are all equal and all count, since they stand in
// one statement.
TEST(CheckbookCommand, RefusesMoreEntriesThanTheCountHolds) {
  Workspace w;
  std::string rules = w.put("rules.toml", rules_with_default);
  std::string many = "Date,Text,Amount\n";
  for (int i = 0; i < 32767; ++i) many += "2026-05-01,Grocer,-1\n";
  std::string bank = w.put("bank.csv", many);
  ASSERT_EQ(tool({"checkbook", bank, "--rules", rules, "--out", w.cb()}).status, 0);
  EXPECT_EQ(pointer_count(w), 32767);
  const Bytes lkdata = w.read("cb/lkdata");
  // Dated a day later than the others, so it is not taken for an entry the checkbook already has;
  // otherwise nothing would be added and the limit would not be reached.
  std::string one = w.put("one.csv", statement({"2026-05-02,Grocer,-1"}));
  Outcome o = tool({"checkbook", one, "--rules", rules, "--out", w.cb(), "--append"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("pwtool: 32768 entries are more than a checkbook disk counts (32767)"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(pointer_count(w), 32767);
  EXPECT_EQ(w.read("cb/lkdata"), lkdata);
}

// The two files cannot change in one step, so a stop between them could leave a count that does
// not fit the entries. Each round starts with 3 old entries, stops at call n, recovers, and
// accepts only the old state or the new one: 2 entries after a replace, 5 after an append.
TEST(CheckbookFiles, AKillAtAnyStepLeavesACountThatAgreesWithTheEntries) {
  const std::string folder = "/disk/B";
  auto lay_old = [&](datadisk::MemoryFileOps& m) {
    m.add_folder(folder);
    m.put(folder + "/pointer", datadisk::encode_pointer_record(3));
    m.put(folder + "/lkdata", Bytes(3 * 61, 'x'));
  };
  for (bool append : {false, true}) {
    std::vector<Bytes> records;
    // write_checkbook_files takes the whole list to be stored, so an append passes the 3 old
    // records followed by the new ones. They are read from a separate set of files, which keeps
    // this reading out of the call count.
    if (append) {
      datadisk::MemoryFileOps m;
      lay_old(m);
      datadisk::DataDisk disk(m, folder);
      records = pwtool::read_checkbook_records(disk);
    }
    records.push_back(Bytes(61, 'a'));
    records.push_back(Bytes(61, 'b'));
    // A run without a crash counts the file calls, so the loop below reaches each of them without
    // a fixed number that would go stale when the writing changes.
    int calls = 0;
    {
      datadisk::MemoryFileOps m;
      lay_old(m);
      datadisk::FaultyFileOps counting(m);
      datadisk::DataDisk disk(counting, folder);
      pwtool::write_checkbook_files(disk, records);
      calls = counting.calls();
    }
    for (int n = 1; n <= calls; ++n) {
      datadisk::MemoryFileOps m;
      lay_old(m);
      datadisk::FaultyFileOps f(m);
      f.crash_at(n);
      datadisk::DataDisk disk(f, folder);
      try {
        pwtool::write_checkbook_files(disk, records);
      } catch (const datadisk::SimulatedCrash&) {
      }
      // The crash first drops what was not yet durable; recovery then works on m directly, because
      // the wrapper f belongs to the stopped run.
      m.crash();
      datadisk::DataDisk(m, folder).recover(1);
      int count = datadisk::decode_pointer_count(*m.contents(folder + "/pointer"));
      const Bytes& lkdata = *m.contents(folder + "/lkdata");
      std::string what = std::string(append ? "append" : "replace") + ", kill at call " + std::to_string(n);
      EXPECT_TRUE(count == 3 || count == (append ? 5 : 2)) << what;
      EXPECT_EQ(lkdata.size(), static_cast<std::size_t>(count) * 61) << what;
      // A count other than 3 means the new state was reached, so the last record must be the last
      // new one. This catches a new count standing over old entries of a fitting length.
      if (count != 3) {
        EXPECT_EQ(Bytes(lkdata.end() - 61, lkdata.end()), Bytes(61, 'b')) << what;
      }
      // A journal that stayed behind would be applied again or block later reads, so recovery has
      // to remove it in either outcome.
      EXPECT_EQ(m.contents(folder + "/pwjrnl"), nullptr) << what;
    }
  }
}

// Shows text as it will be stored, so losses are seen before anything is written. Letters with a
// near match are replaced quietly, letters with none become "?" and are named on the error output,
// and text is cut at 30 characters.
TEST(CheckbookCommand, TheDryRunShowsTheTextAsStoredAndNamesWhatCannotBe) {
  Workspace w;
  // The d is written as \x64 and the literal is split before Bio because a hex escape takes in
  // every hex digit that follows; a plain d or B would become part of the byte before it.
  std::string bank =
      w.put("bank.csv", statement({"2026-03-02,Grocer \xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x80\x98"
                                   "Bio\xE2\x80\x99,-3",
                                   "2026-03-03,Grocer \xE4\xB8\xAD\xE6\x96\x87,-4",
                                   "2026-03-04,Grocer with a description longer than its field,-5"}));
  std::string rules = w.put("rules.toml", rules_with_default);
  Outcome o = tool({"checkbook", bank, "--rules", rules, "--dry-run"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find(":2  2026-03-02  0500        3.00  Grocer L\xC3\xB3"
                       "dz 'Bio'\n"),
            std::string::npos)
      << o.out;
  // Each of the two characters takes three bytes in UTF-8 but gives one "?", so replacement goes
  // by character and not by byte.
  EXPECT_NE(o.out.find(":3  2026-03-03  0500        4.00  Grocer ??\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find(":4  2026-03-04  0500        5.00  Grocer with a description long\n"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.err,
            bank +
                " line 3: code page 437 has no letter for \"\xE4\xB8\xAD\xE6\x96\x87\": stored as \"?\" in "
                "\"Grocer ??\"\n");
}
