/*
 * Drives the change-or-add choice for an actual month with scripted keys, then compares the
 * screens and the data-disk files. ChangeDisk supplies a disk with two filled categories and
 * marked reserved fields; change_actual_march types the way to March and answers the question; the
 * remaining keys open a category with F9, edit its lines and leave. A save is judged by the
 * amounts of the line, its category and the totals in items 17 and 18, or by which records lost
 * their marks.
 */
#include <gtest/gtest.h>

#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"
#include "support/tone_watch.hpp"

using namespace platform;
using datadisk::Bytes;
using datadisk::SheetKind;
using testing_support::DriveFolder;
using testing_support::MainDisk;
using testing_support::run_main;

namespace {

// A data disk whose actual March has income line 1 at 40 and 999990 in
// Rent, line 1, with comments; every reserved field holds "##" so a test can
// tell which records a save rewrote.
struct ChangeDisk : MainDisk {
  // The sheet is filled by running the program itself, so the totals on the disk are the ones it
  // stores. The marks go in afterwards, because a save would blank them.
  ChangeDisk() {
    ScriptedConsole fill;
    fill.type(answers({" 23"}))
        .type("y")
        .press(key::f(9))
        .type(answers({"40"}))
        .press(key::esc)
        .type(answers({"wages"}));
    fill.press(key::down)
        .press(key::f(9))
        .type(answers({"999990"}))
        .press(key::esc)
        .type(answers({"flat"}))
        .press(key::esc);
    run_main(fill, drives.main_args());
    Bytes items = disk.file(datadisk::file::item_amounts);
    // 432 records are 2 sheets of 12 months with 18 items each, 154 bytes apart; the marks replace
    // bytes 20 and 21 of each.
    for (std::size_t r = 0; r < 432; ++r) items[r * 154 + 20] = items[r * 154 + 21] = '#';
    disk.poke(datadisk::file::item_amounts, 0, items);
  }
  // Record numbers start at 1, hence the subtraction. A saved record has blanks in its reserved
  // bytes, so a blank at byte 20 means it was written after the marks were set.
  bool rewritten(SheetKind kind, int month, int item) {
    Bytes items = disk.file(datadisk::file::item_amounts);
    return items[static_cast<std::size_t>(datadisk::item_record(kind, month, item) - 1) * 154 + 20] == ' ';
  }
};

// Choice 4, March, and the answer to the change-or-add question.
ScriptedConsole& change_actual_march(ScriptedConsole& c, const std::string& answer) {
  return c.type(" 43" + key_text::enter + answer);
}

}  // namespace

TEST(SubaccountChange, ReplaceOrAddToALine) {
  struct Case {
    std::string answer;
    float line;
  };
  for (const Case& k : {Case{"c", 100}, Case{"a", 140}, Case{"C", 100}, Case{"A", 140}}) {
    ChangeDisk d;
    ScriptedConsole c;
    // Enter and x are no answers, so the question has to wait for the letter after them. With 40
    // on the line, c stores 100 and a stores 40 + 100 = 140.
    change_actual_march(c, key_text::enter + "x" + k.answer)
        .press(key::f(9))
        .type(answers({"100"}))
        .press(key::esc)
        .press(key::enter)
        .press(key::esc);
    d.run(c);
    EXPECT_EQ(d.disk.read_line(SheetKind::Actual, 3, 1, 1), k.line) << k.answer;
    EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 3, 1).amount, k.line) << k.answer;
    // Net income is item 1 less the expenses: 100 - 999990 = -999890, or -999850 after adding. A
    // float holds these whole numbers exactly.
    EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 3, 18).amount, k.line - 999990) << k.answer;
  }
}

TEST(SubaccountChange, TheScreenShowsTheLoadedMonthAndTheAmountBox) {
  ChangeDisk d;
  ScriptedConsole c;
  // No Enter follows the 7, so the amount box is still open when the keys run out.
  change_actual_march(c, "a").press(key::f(9)).type("7");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(4, 3, 34), " 1 Income" + std::string(14, ' ') + "40  wages") << s.dump();
  EXPECT_EQ(s.text(21, 19, 27), "   999990");
  EXPECT_EQ(s.text(23, 29, 39), "ADD AMOUNT:");
  EXPECT_EQ(s.text(23, 41, 48), "7       ");
  EXPECT_EQ(s.cell(23, 40).attribute, reverse_video);
  EXPECT_EQ(s.cell(23, 47).attribute, reverse_video);
  EXPECT_EQ(s.cell(6, 71).attribute, reverse_video);  // the line being changed
  EXPECT_EQ(s.text(6, 71, 77), "     40");
  ScriptedConsole q;
  change_actual_march(q, "");
  d.run(q);
  EXPECT_EQ(q.screen().text(24, 18, 59), "Change or add to sub-account amount?(c/a) ");
  EXPECT_EQ(q.screen().text(25, 10, 17), "Esc=MENU");
}

TEST(SubaccountChange, AnAdditionAboveTheLimitIsRefusedAndTheLineKept) {
  ChangeDisk d;
  testing_support::ToneWatch c;
  change_actual_march(c, "a").press(key::down).press(key::f(9)).type(answers({"10"}));
  d.run(c);
  EXPECT_EQ(c.screen().text(6, 71, 77), " 999990") << c.screen().dump();
  EXPECT_EQ(c.screen().cell(7, 71).attribute, reverse_video);  // moved on to line 2
  // tones() and at_tones() run in parallel, so the position of the tone gives the screen shown
  // when it sounded.
  auto refusal = std::find(c.tones().begin(), c.tones().end(), ToneRecord{100, 1});
  ASSERT_NE(refusal, c.tones().end());
  // Below the amount field of the box, which stands on row 23.
  EXPECT_EQ(c.at_tones()[static_cast<std::size_t>(refusal - c.tones().begin())].text(24, 32, 44),
            "SUM TOO LARGE");
  ChangeDisk income;
  ScriptedConsole i;
  change_actual_march(i, "a")
      .press(key::f(9))
      .type(answers({"999960"}))
      .press(key::esc)
      .press(key::enter)
      .press(key::esc);
  income.run(i);
  EXPECT_EQ(income.disk.read_line(SheetKind::Actual, 3, 1, 1), 40);  // 40 + 999960 > 999999
  EXPECT_EQ(income.disk.read_item(SheetKind::Actual, 3, 1).amount, 40);
}

TEST(SubaccountChange, UpOnTheFirstLineRemarksAndTheDoubleEsc) {
  ChangeDisk d;
  ScriptedConsole c;
  change_actual_march(c, "c").press(key::f(9)).press(key::up);
  for (int i = 1; i <= 10; ++i) c.press(key::enter);
  c.type(answers({"a remark"})).press(key::esc);  // back to line 1
  c.press(key::esc).press(key::enter).press(key::esc);
  d.run(c);
  EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 3, 1).remarks[0], "a remark" + std::string(12, ' '));
  EXPECT_EQ(d.disk.read_line(SheetKind::Actual, 3, 1, 1), 40);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU");
}

TEST(SubaccountChange, OnlyOpenedCategoriesAndTheTotalsAreRewritten) {
  ChangeDisk d;
  Bytes lines = d.drives.read('B', datadisk::file::subaccount_amounts);
  ScriptedConsole looked;
  change_actual_march(looked, "c")
      .press(key::down)
      .press(key::f(9))
      .press(key::esc)
      .press(key::enter)
      .press(key::esc);
  d.run(looked);
  EXPECT_TRUE(d.rewritten(SheetKind::Actual, 3, 2));  // looked at: written with its loaded values
  EXPECT_FALSE(d.rewritten(SheetKind::Actual, 3, 1));
  EXPECT_TRUE(d.rewritten(SheetKind::Actual, 3, 17));
  EXPECT_TRUE(d.rewritten(SheetKind::Actual, 3, 18));
  EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 3, 2).comment, "flat" + std::string(12, ' '));
  EXPECT_EQ(d.drives.read('B', datadisk::file::subaccount_amounts), lines);

  ChangeDisk at_once;
  Bytes before = at_once.drives.read('B', datadisk::file::item_amounts);
  // A wrong stored total is recomputed from the loaded categories.
  Bytes wrong = before;
  Bytes five = datadisk::encode_amount(5, 0);
  // The amount stands at the start of an item record, so these bytes replace the 999990 of item 17
  // with 5.
  std::copy(five.begin(), five.end(),
            wrong.begin() + (datadisk::item_record(SheetKind::Actual, 3, 17) - 1) * 154);
  at_once.drives.write('B', datadisk::file::item_amounts, wrong);
  ScriptedConsole leave;
  change_actual_march(leave, "a").press(key::esc);
  at_once.run(leave);
  EXPECT_EQ(at_once.disk.read_item(SheetKind::Actual, 3, 17).amount, 999990);
  EXPECT_EQ(at_once.disk.read_item(SheetKind::Actual, 3, 18).amount, 40 - 999990);
  for (int i = 1; i <= 16; ++i) EXPECT_FALSE(at_once.rewritten(SheetKind::Actual, 3, i)) << i;
}

TEST(SubaccountChange, EscAtTheQuestionWritesNothing) {
  ChangeDisk d;
  Bytes before = d.drives.read('B', datadisk::file::item_amounts);
  ScriptedConsole c;
  change_actual_march(c, "").press(key::esc);
  d.run(c);
  // The marks are part of the comparison, so even a save of unchanged values would show.
  EXPECT_EQ(d.drives.read('B', datadisk::file::item_amounts), before);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU");
}

TEST(SubaccountChange, AHugeAmountFromADamagedDiskTakesTheShortFormInsteadOfColumn80) {
  ChangeDisk d;
  Bytes lines = d.drives.read('B', datadisk::file::subaccount_amounts);
  Bytes huge = datadisk::encode_amount(1e12f, 0);
  // Sub-account records are 4 bytes long and numbered from 1. The nearest float to 1e12 is
  // 999999995904, whose twelve digits from column 71 would run to column 82.
  std::copy(huge.begin(), huge.end(),
            lines.begin() + (datadisk::subaccount_record(SheetKind::Actual, 3, 2, 2) - 1) * 4);
  d.drives.write('B', datadisk::file::subaccount_amounts, lines);
  Bytes items = d.drives.read('B', datadisk::file::item_amounts);
  std::copy(huge.begin(), huge.end(), items.begin() + (datadisk::item_record(SheetKind::Actual, 3, 2) - 1) * 154);
  d.drives.write('B', datadisk::file::item_amounts, items);
  ScriptedConsole c;  // strict: a write that reaches column 80 fails the run
  change_actual_march(c, "c").press(key::down).press(key::f(9));
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(7, 71, 78), "%1.0E+12") << s.dump();
  EXPECT_EQ(s.text(5, 21, 38), "%999999995904 flat");  // the comment moved right
  ScriptedConsole next;  // the next category's panel leaves no digit of it behind
  change_actual_march(next, "c").press(key::down).press(key::f(9)).press(key::esc).press(key::enter);
  next.press(key::down).press(key::f(9));
  d.run(next);
  // The short form is eight characters wide, one more than the usual field, so column 78 has to be
  // blanked as well.
  EXPECT_EQ(next.screen().text(7, 71, 78), "      0 ") << next.screen().dump();
}
