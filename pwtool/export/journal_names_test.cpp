// Awkward names and notes through the three programs, and the naming rules
// one by one.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "budget/index.hpp"
#include "budget/name_tables.hpp"
#include "datadisk/initial_contents.hpp"
#include "pwtool/export/account_names.hpp"
#include "support/other_programs.hpp"
#include "support/temp_folder.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::run_program;
using testing_support::TempFolder;
using pwtool_testing::ToolDisk;

namespace {

// One row serves twice: `stored` goes onto the fixture disk, and the other two columns say how
// that name must come out as one account component. The stored text is one byte per character, so
// \x82 is é, while the expected columns are UTF-8.
struct NameCase {
  const char* stored;  // code page 437, as the name editor stores it
  const char* ledger;
  const char* beancount;
};

// Category c is case c: each becomes the middle component of its accounts.
const NameCase category_cases[16] = {
    {"  pay  day  ", "pay day", "Pay-day"},
    {"a:b;c", "a-b,c", "A-b-c"},
    {"Caf\x82", "Caf\u00e9", "Caf\u00e9"},
    {"Auto/Trans", "Auto/Trans", "Auto-Trans"},
    {"2nd car", "2nd car", "2nd-car"},
    {"rent", "rent", "Rent"},
    {"Rent", "Rent", "Rent-2"},  // equal to the one before once capitalised
    {"", "Category 8", "Category-8"},
    {"\x82"
     "cole",
     "\u00e9cole", "\u00c9cole"},
    {"[x] (Misc)", "[x] (Misc)", "X-Misc"},
    {"Food @ home", "Food @ home", "Food-home"},
    {"\xff\xffnbsp\xff", "nbsp", "Nbsp"},
    {"Same", "Same", "Same"},
    {"Same", "Same (2)", "Same-2"},
    {"\xe1tra\xe1"
     "e",
     "\u00dftra\u00dfe", "X\u00dftra\u00dfe"},
    {"50% \"off\" #1", "50% \"off\" #1", "50-off-1"},
};

// Sub-accounts 1 to 7 of category 13: two equal names, one that the
// numbering must step over, an empty one; two more whose second must step
// over a number only Beancount's spelling takes, in both journals.
const NameCase line_cases[7] = {
    {"Same", "Same", "Same"},
    {"Same", "Same (3)", "Same-3"},
    {"Same (2)", "Same (2)", "Same-2"},
    {"", "Sub-account 4", "Sub-account-4"},
    {"Mix", "Mix", "Mix"},
    {"Mix", "Mix (3)", "Mix-3"},
    {"Mix-2", "Mix-2", "Mix-2"},
};

// Notes the programs would read as dates, tags or expressions.
const char* const awkward_notes[] = {"date: soon", "[12] see [1/40]", "a:: b", "x, date:2024-05-01"};

// Colons after words: metadata, tags, a time and an address to the programs.
const char* const tag_like_notes[] = {"key: value :tag:", "at 10:30", "http://x.example"};

// A disk whose January uses all the rows of both tables. Names are written before the sheets, and
// each tested sub-account gets a nonzero amount, so that it has a posting for the programs to
// list.
struct AwkwardDisk : ToolDisk {
  AwkwardDisk() : ToolDisk("2024") {
    budget::NameTables names;
    budget::load_names(disk, names, 0, 0);
    budget::NameWriteFlags flags{};
    for (int c = 1; c <= budget::category_count; ++c) {
      names.item_names[static_cast<std::size_t>(c)] = category_cases[c - 1].stored;
      // Flags 1 to 16 stand for the category names themselves; the sub-account names of category c
      // share the single flag 16 + c, which is why one flag below covers all seven names of
      // category 13.
      flags[static_cast<std::size_t>(c)] = true;
    }
    for (int s = 1; s <= 7; ++s) names.subaccount_name(13, s) = line_cases[s - 1].stored;
    flags[16 + 13] = true;
    budget::save_names(disk, names, flags, false, 0);
    // Pairs of line number and amount. Sub-account s of category c is line (c - 1) * 10 + s, so
    // category 13 fills 121 to 127 and category 16 starts at 151. Other categories use only their
    // first line, which expected_accounts relies on.
    std::initializer_list<testing_support::FixtureLine> lines = {
        {1, 10},   {11, 11},  {21, 12},  {31, 13},  {41, 14},  {51, 15},  {61, 16},
        {71, 17},  {81, 18},  {91, 19},  {101, 20}, {111, 21}, {121, 22}, {122, 23},
        {123, 24}, {124, 25}, {125, 1},  {126, 2},  {127, 3},  {131, 26}, {141, 27}, {151, 28}};
    month(SheetKind::Budget, 1, lines);
    budget::MonthSheet actual = month(SheetKind::Actual, 1, lines);
    // Category 5 gets the notes that resemble dates and expressions. Taken as a tag, this one
    // would give hledger a date it can't parse.
    actual.comments[5] = "date: tomorrow";
    // The tag-like notes all go to category 6, stored as "rent", so that the hledger test can find
    // them as three lines in a row under a single posting. The empty remarks add no lines there.
    actual.comments[6] = tag_like_notes[0];
    actual.remarks[6] = {tag_like_notes[1], tag_like_notes[2], "", "", ""};
    actual.remarks[5] = {awkward_notes[0], awkward_notes[1], awkward_notes[2], awkward_notes[3], "date2: x"};
    // The notes were set on a local sheet and reach the disk only through this save.
    save(actual);
  }
};

// Builds the full account names from the same tables that filled the disk. Category 1 is income
// and the rest are expenses: category 7 in Beancount's style starts "Expenses:Rent-2:". The
// household account is the other side of the entries.
std::set<std::string> expected_accounts(bool beancount) {
  std::set<std::string> out = {beancount ? "Assets:Household" : "assets:household"};
  for (int c = 1; c <= budget::category_count; ++c) {
    std::string root = beancount ? (c == 1 ? "Income" : "Expenses") : (c == 1 ? "income" : "expenses");
    std::string category = beancount ? category_cases[c - 1].beancount : category_cases[c - 1].ledger;
    if (c == 13) {
      for (const NameCase& l : line_cases)
        out.insert(root + ":" + category + ":" + (beancount ? l.beancount : l.ledger));
      // The sub-accounts of category 13 have stored names, so the default name below doesn't apply
      // to it.
      continue;
    }
    std::string line = datadisk::default_subaccount_name(c, 1);
    // Drops the blanks at the end. For a name of blanks only, npos + 1 wraps to 0 and the whole
    // string goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out.insert(root + ":" + category + ":" +
               (beancount ? pwtool::beancount_component(line) : pwtool::ledger_component(line)));
  }
  return out;
}

// Returns a set, so the order in which a program lists its accounts doesn't matter. Trailing
// blanks and the carriage return of CSV line ends are cut, and bean-query's column heading
// "account" is skipped.
std::set<std::string> lines_of(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    l.erase(l.find_last_not_of(" \r") + 1);
    if (!l.empty() && l != "account") out.insert(l);
  }
  return out;
}

std::string exported(AwkwardDisk& d, const char* format) {
  auto o = d.tool({"export", "/B", "--report", "all", "--format", format});
  // EXPECT, because googletest's ASSERT macros can't be used in a function that returns a value.
  EXPECT_EQ(o.status, 0) << o.err;
  return o.out;
}

// hledger or ledger lists every account of the awkward disk, each once, and
// says nothing else.
void expect_ledger_accounts(const std::string& program, const std::string& file) {
  auto accounts = run_program(program + " -f '" + file + "' accounts");
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well.
  ASSERT_EQ(accounts.status, 0) << accounts.err;
  EXPECT_EQ(accounts.err, "");
  // Equality catches both kinds of mistake: two names merged into one account leave one missing,
  // and a name cut short or split adds one that isn't expected.
  EXPECT_EQ(lines_of(accounts.out), expected_accounts(false));
}

}  // namespace

TEST(JournalNames, EachRuleOfTheComponents) {
  const std::pair<const char*, const char*> ledger_cases[] = {
      {"  a   b  ", "a b"}, {"a:b", "a-b"}, {"a;b", "a,b"}, {"\u00a0x\u00a0\u00a0y", "x y"}, {"   ", ""}};
  for (auto [in, want] : ledger_cases) EXPECT_EQ(pwtool::ledger_component(in), want) << in;
  // Blanks and slashes become hyphens, but an apostrophe vanishes without one. No hyphen is left
  // at the start, so "½ price" gives "Price", and a name with nothing usable gives an empty
  // string.
  const std::pair<const char*, const char*> beancount_cases[] = {{"car payment", "Car-payment"},
                                                                 {"Mum's", "Mums"},
                                                                 {"a/b c", "A-b-c"},
                                                                 {"\u00e9t\u00e9", "\u00c9t\u00e9"},
                                                                 {"\u00bd price", "Price"},
                                                                 {"\u03b1bc", "\u0391bc"},
                                                                 {"\u00ff", "\u0178"},
                                                                 {"--", ""},
                                                                 {"9 lives", "9-lives"}};
  for (auto [in, want] : beancount_cases) EXPECT_EQ(pwtool::beancount_component(in), want) << in;
}

TEST(JournalNames, HledgerReadsEveryAwkwardNameAsItsOwnAccount) {
  PW_REQUIRE_PROGRAM("hledger");
  TempFolder tmp;
  AwkwardDisk d;
  std::string file = tmp.write("a.journal", exported(d, "ledger"));
  ASSERT_NO_FATAL_FAILURE(expect_ledger_accounts("hledger", file));
  // No note moved a posting to another date, nor became a budget of its own.
  auto postings = run_program("hledger -f '" + file + "' register -O csv");
  ASSERT_EQ(postings.status, 0) << postings.err;
  // The disk has amounts in January only, so May could come only from the note "x,
  // date:2024-05-01" being obeyed.
  EXPECT_EQ(postings.out.find("2024-05"), std::string::npos) << postings.out;
  auto budget = run_program("hledger -f '" + file + "' balance --budget -M");
  EXPECT_EQ(budget.status, 0) << budget.err;
  EXPECT_EQ(budget.err, "");
  auto tags = run_program("hledger -f '" + file + "' tags");
  EXPECT_EQ(tags.status, 0) << tags.err;
  EXPECT_EQ(tags.out + tags.err, "") << "no note is read as a tag";
  // The note stays on Rent's posting, readable.
  auto print = run_program("hledger -f '" + file + "' print");
  std::size_t posting = print.out.find("expenses:rent:");
  // Without this stop, npos would carry into the search below and the comparison would start at
  // the top of the output.
  ASSERT_NE(posting, std::string::npos) << print.out;
  std::size_t next = print.out.find('\n', posting) + 1;
  // Cuts out what lies between this posting and the next one, which is indented four blanks and
  // starts with "e"; note lines start with ";" there. Colons after a word have become the ratio
  // sign U+2236, while the one before "tag" follows a blank and stays.
  EXPECT_EQ(print.out.substr(next, print.out.find("\n    e", next) - next),
            "    ; key\u2236 value :tag\u2236\n    ; at 10\u223630\n    ; http\u2236//x.example")
      << print.out;
}

TEST(JournalNames, LedgerReadsEveryAwkwardNameAsItsOwnAccount) {
  PW_REQUIRE_PROGRAM("ledger");
  TempFolder tmp;
  AwkwardDisk d;
  std::string file = tmp.write("a.journal", exported(d, "ledger"));
  ASSERT_NO_FATAL_FAILURE(expect_ledger_accounts("ledger", file));
  // --strict also warns of every metadata tag and tag it was not told of.
  auto balance = run_program("ledger -f '" + file + "' --strict --pedantic balance");
  EXPECT_EQ(balance.status, 0) << balance.err;
  EXPECT_EQ(balance.err, "");
}

TEST(JournalNames, BeanCheckPassesEveryAwkwardNameAsItsOwnAccount) {
  PW_REQUIRE_PROGRAM("bean-check");
  PW_REQUIRE_PROGRAM("bean-query");
  TempFolder tmp;
  AwkwardDisk d;
  std::string file = tmp.write("a.beancount", exported(d, "beancount"));
  auto check = run_program("bean-check '" + file + "'");
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out + check.err, "");
  // Queries run over postings, so an account that is merely opened wouldn't show up, and DISTINCT
  // folds the budget-independent repeats of an account into one row.
  auto accounts = run_program("bean-query -f csv '" + file + "' 'SELECT DISTINCT account'");
  ASSERT_EQ(accounts.status, 0) << accounts.err;
  EXPECT_EQ(lines_of(accounts.out), expected_accounts(true));
}
