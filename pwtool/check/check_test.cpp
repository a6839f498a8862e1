#include <gtest/gtest.h>

#include "budget/transfer_totals.hpp"
#include "datadisk/batch.hpp"
#include "datadisk/initial_contents.hpp"
#include "datadisk/records.hpp"
#include "support/tool_disk.hpp"

using datadisk::SheetKind;
using pwtool_testing::ToolDisk;

namespace {

// A sound disk: two months entered as the entry screens save them.
struct CheckDisk : ToolDisk {
  explicit CheckDisk(const std::string& year = "1990") : ToolDisk(year) {
    // Sub-accounts run ten to a category, so 1, 11 and 21 are the first lines of categories 1, 2
    // and 3. The budget has income 1000, expense 50 + 150 = 200 and net income 800; the actual
    // month has 1200, 75 + 100 = 175 and 1025. Expected amounts in the tests rest on these
    // figures.
    month(SheetKind::Budget, 3, {{1, 1000}, {11, 50}, {21, 150}});
    month(SheetKind::Actual, 3, {{1, 1200}, {11, 75}, {31, 100}});
  }
};

// Sets a file's length either way: resize drops the tail or pads with zero bytes, so 253 makes a
// 252-byte file one byte too long. The file must exist, since the result of contents is
// dereferenced.
void cut(ToolDisk& d, const std::string& file, std::size_t size) {
  std::vector<std::uint8_t> bytes = *d.files.contents("/B/" + file);
  bytes.resize(size);
  d.files.put("/B/" + file, bytes);
}

// A null finding means the output must be empty. Since apply is a plain function pointer, the
// lambdas in the table cannot capture anything.
struct Damage {
  const char* what;
  void (*apply)(ToolDisk&);
  int status;
  const char* finding;  // a line of the output starts with it
};

// The amount rows put one value out of step with CheckDisk: a second line of 5 makes 75 + 5 = 80
// against a stored 75, 201 stands against 50 + 150, and -1 stands in an empty December, where 0 -
// 0 is due.
const Damage damages[] = {
    {"sound", [](ToolDisk&) {}, 0, nullptr},
    {"missing file", [](ToolDisk& d) { d.files.unlink(d.files.open_folder("/B"), "pwdata2"); }, 1,
     "pwdata2: missing"},
    {"short file", [](ToolDisk& d) { cut(d, "pwdata4", 15356); }, 1, "pwdata4: 15356 bytes, not 15360"},
    {"a FIFO for a file", [](ToolDisk& d) { d.files.put_special("/B/pwdata3"); }, 1,
     "pwdata3: cannot be read"},
    {"long file", [](ToolDisk& d) { cut(d, "pwdata1", 253); }, 1, "pwdata1: 253 bytes, not 252"},
    {"year of letters",
     [](ToolDisk& d) {
       d.files.put("/B/year", {'1', '9', 'A', '7'});
     },
     1, "year record 1 year: \"19A7\" holds other characters"},
    {"sample year",
     [](ToolDisk& d) {
       // The year 19XX marks a sample disk, which passes although X is not a digit.
       d.files.put("/B/year", {'1', '9', 'X', 'X'});
     },
     0, nullptr},
    {"year with a blank",
     [](ToolDisk& d) {
       d.files.put("/B/year", {'1', '9', ' ', '3'});
     },
     0, nullptr},
    {"journal left behind",
     [](ToolDisk& d) {
       // The batch is stored as a journal but not applied, so check has to report it and leave it
       // there.
       datadisk::Batch b;
       b.write("year", 4, 1, {'2', '0', '0', '0'});
       d.files.put("/B/pwjrnl", datadisk::encode_journal(b));
     },
     1, "pwjrnl: a journal left behind"},
    {"amount not whole", [](ToolDisk& d) { d.line(SheetKind::Budget, 3, 2, 1, 50.5f); }, 1,
     "pwdata4 record 331 amount: 50.5 is not a whole number"},
    {"category against its lines", [](ToolDisk& d) { d.line(SheetKind::Actual, 3, 2, 2, 5); }, 1,
     "pwdata3 record 254 amount: 75 is not the sum of its sub-accounts, 80"},
    {"total expense", [](ToolDisk& d) { d.item(SheetKind::Budget, 3, 17, 201); }, 1,
     "pwdata3 record 53 amount: 201 is not the sum of items 2 to 16, 200"},
    {"net income", [](ToolDisk& d) { d.item(SheetKind::Actual, 12, 18, -1); }, 1,
     "pwdata3 record 432 amount: -1 is not item 1 minus item 17, 0"},
};

// A match counts at the top of the output or right after a newline, so the same words in mid-line
// do not pass.
bool has_line_starting(const std::string& out, const std::string& start) {
  return out.rfind(start, 0) == 0 || out.find("\n" + start) != std::string::npos;
}

}  // namespace

TEST(Check, EachKindOfDamageIsOneFindingLineWithFileRecordAndField) {
  for (const Damage& damage : damages) {
    // A fresh disk for each row keeps one damage from showing up in the next row's output.
    CheckDisk d;
    damage.apply(d);
    // Taken after the damage, so the comparison below is with the damaged disk, not the sound one.
    auto before = d.snapshot();
    auto o = d.tool({"check", "/B"});
    EXPECT_EQ(o.status, damage.status) << damage.what << "\n" << o.out << o.err;
    if (damage.finding)
      EXPECT_TRUE(has_line_starting(o.out, damage.finding)) << damage.what << "\n" << o.out;
    else
      EXPECT_EQ(o.out, "") << damage.what;
    EXPECT_EQ(d.snapshot(), before) << damage.what << ": check never writes";
  }
}

TEST(Check, TheTransfersDiskPassesAndItsLargeSumsAreNotes) {
  CheckDisk d;
  budget::TransferTotals totals;
  totals.subaccounts[2][1][1] = 1200000;  // more income than the entry allows
  totals.subaccounts[2][2][3] = 40.4;
  totals.items[2][1] = 1200000;
  totals.items[2][2] = 40;
  budget::write_actual_year(d.disk, totals, 0);
  auto o = d.tool({"check", "/B"});
  // A note leaves the status at 0. The exact output also shows that a line of 40.4 beside an item
  // of 40 raises no finding.
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(o.out, "note: pwdata3 record 235 amount: 1200000 is above 999999 (actual, month 2, item 1)\n");
}

TEST(Check, AReadOnlyDiskIsReadAndAMissingFolderIsStatus2) {
  CheckDisk d;
  d.files.set_read_only(true);
  EXPECT_EQ(d.tool({"check", "/B"}).status, 0);
  auto missing = d.tool({"check", "/nowhere"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "pwtool: /nowhere: no such folder\n");
}

TEST(CheckRepair, MakesTheDiskCleanAndChangesOnlyTheTotalsAmounts) {
  CheckDisk d;
  d.item(SheetKind::Budget, 3, 2, 999);  // category 2 against its lines (50)
  d.item(SheetKind::Actual, 3, 17, 1);   // total expense
  d.item(SheetKind::Actual, 7, 18, 5);   // net income
  auto before = d.snapshot();
  auto repaired = d.tool({"check", "--repair", "/B"});
  EXPECT_EQ(repaired.status, 0) << repaired.out << repaired.err;
  // Total expense is judged against the repaired 50, so the budget's stored 200 agrees and gets no
  // line; with 999 it would have come to 1149. The actual total is 75 + 100 = 175, and July,
  // without entries, nets 0.
  EXPECT_EQ(repaired.out,
            "pwdata3 record 38 amount: 999 -> 50 (budget, month 3, item 2)\n"
            "pwdata3 record 269 amount: 1 -> 175 (actual, month 3, item 17)\n"
            "pwdata3 record 342 amount: 5 -> 0 (actual, month 7, item 18)\n");
  auto o = d.tool({"check", "/B"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  auto after = d.snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    // With the equal counts above, at(), which throws for an unknown name, shows that no file
    // appeared or vanished.
    const auto& now = after.at(name);
    ASSERT_EQ(now.size(), bytes.size()) << name;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (now[i] == bytes[i]) continue;
      // A pwdata3 record is 154 bytes with the amount in its first 4, so record 38 starts at
      // offset 37 * 154 = 5698.
      std::size_t record = i / 154 + 1;
      EXPECT_EQ(name, "/B/pwdata3");
      EXPECT_LT(i % 154, 4u) << "only the amount field, record " << record;
      EXPECT_TRUE(record == 38 || record == 269 || record == 342) << record;
    }
  }
}

TEST(CheckRepair, CompletesAJournalAndLeavesASampleDiskAlone) {
  CheckDisk d;
  datadisk::Batch b;
  b.write("pwdata4", 4, 321, datadisk::encode_amount(0, 0));  // March's salary line
  d.files.put("/B/pwjrnl", datadisk::encode_journal(b));
  auto o = d.tool({"check", "--repair", "/B"});
  EXPECT_EQ(d.files.contents("/B/pwjrnl"), nullptr);
  // The journal zeroed a line of March's income budget: the totals follow it.
  EXPECT_NE(o.out.find("pwjrnl: the journal left behind was completed"), std::string::npos) << o.out;
  // Net income becomes 0 - 200 = -200. The two lines must be adjacent: a change to total expense,
  // record 53, would be listed between them.
  EXPECT_NE(o.out.find("pwdata3 record 37 amount: 1000 -> 0 (budget, month 3, item 1)\n"
                       "pwdata3 record 54 amount: 800 -> -200 (budget, month 3, item 18)\n"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.status, 0);

  CheckDisk sample("19XX");
  // Total expense of 1 against categories of 200 would be repaired on an ordinary disk; here it
  // stays, hence status 1 and unchanged bytes.
  sample.item(SheetKind::Budget, 3, 17, 1);
  auto before = sample.snapshot();
  auto s = sample.tool({"check", "--repair", "/B"});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(sample.snapshot(), before);
  EXPECT_TRUE(has_line_starting(s.out, "year: a sample disk (19XX), its totals are left as they are"))
      << s.out;
}

TEST(CheckRepair, NeverSpreadsAFractionIntoATotal) {
  CheckDisk d;
  d.line(SheetKind::Actual, 4, 5, 1, 12.5f);  // category 5 (0) against a line of 12.5
  d.line(SheetKind::Actual, 6, 4, 1, 2.5f);   // category 4 agrees with its line of 2.5 ...
  d.item(SheetKind::Actual, 6, 4, 2.5f);      // ... but total expense (0) does not
  d.item(SheetKind::Actual, 3, 2, 7);         // a whole disagreement is repaired as ever
  auto before = d.snapshot();
  auto o = d.tool({"check", "--repair", "/B"});
  // One total is repaired, yet the status is 1 because the fractions and the totals above them
  // remain.
  EXPECT_EQ(o.status, 1) << o.out;
  EXPECT_TRUE(has_line_starting(o.out, "pwdata3 record 254 amount: 7 -> 75 (actual, month 3, item 2)"))
      << o.out;
  EXPECT_TRUE(has_line_starting(o.out,
                                "pwdata3 record 275 amount: left at 0, since sub-account 1 (12.5) is not a "
                                "whole number (actual, month 4, item 5)"))
      << o.out;
  EXPECT_TRUE(has_line_starting(o.out,
                                "pwdata3 record 323 amount: left at 0, since item 4 (2.5) is not a whole "
                                "number (actual, month 6, item 17)"))
      << o.out;
  EXPECT_TRUE(has_line_starting(o.out, "pwdata4 record 2441 amount: 12.5 is not a whole number")) << o.out;
  // The totals with a fraction among their parts are as they were.
  auto again = d.tool({"check", "--repair", "/B"});
  // The first run already repaired item 2, and what it left must be left again, so a second run
  // changes nothing.
  EXPECT_EQ(again.out.find(" -> "), std::string::npos) << again.out;
}

TEST(CheckRepair, NeverRecomputesATotalFromOneItLeft) {
  CheckDisk d;
  d.line(SheetKind::Actual, 4, 5, 1, 12.5f);  // category 5 left at 0 ...
  // April's stored categories add up to 0, so summing them would turn 3 into 0, although category
  // 5 is known to disagree with its line.
  d.item(SheetKind::Actual, 4, 17, 3);        // ... so total expense and net income stay too
  d.line(SheetKind::Actual, 6, 4, 1, 2.5f);
  d.item(SheetKind::Actual, 6, 4, 2.5f);  // total expense left beside a fraction ...
  // The stored figures would give 0 - 0 = 0 here, but total expense is itself unsettled, so 7
  // stays.
  d.item(SheetKind::Actual, 6, 18, 7);    // ... and net income with it
  auto o = d.tool({"check", "--repair", "/B"});
  EXPECT_EQ(o.status, 1) << o.out;
  EXPECT_EQ(o.out.find(" -> "), std::string::npos) << o.out;
  for (const char* left :
       {"pwdata3 record 287 amount: left at 3, since item 5 (0) is left as it is (actual, month 4, item 17)",
        "pwdata3 record 288 amount: left at 0, since item 17 (3) is left as it is (actual, month 4, item 18)",
        "pwdata3 record 323 amount: left at 0, since item 4 (2.5) is not a whole number (actual, month 6, "
        "item 17)",
        "pwdata3 record 324 amount: left at 7, since item 17 (0) is left as it is (actual, month 6, item "
        "18)"})
    EXPECT_TRUE(has_line_starting(o.out, left)) << left << "\n" << o.out;
}
