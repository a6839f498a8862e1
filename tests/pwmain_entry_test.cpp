/*
 * Drives the whole program with scripted keys through the month screens and checks what ends up on
 * the screen and on the data disk. A test lays out a disk, queues its keys on a console, runs the
 * program, and then reads the last screen, the tones and the files. The queue has to match the
 * prompts key for key, since one key too many shifts the rest into the wrong field. Where a test
 * runs the same disk again, the new run starts from the data-disk prompt and sees what the earlier
 * one saved.
 */
#include <gtest/gtest.h>

#include <filesystem>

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

// From the data-disk prompt to the category screen of a month, erased.
ScriptedConsole& enter_month(ScriptedConsole& c, char choice, int month) {
  // The space passes the data-disk prompt, the choice opens budget ('1') or actual ('2'), and the
  // y agrees to the erasing. For choice 1 and month 3 the keys are " 13", Enter, "y". When a
  // script calls this a second time, the space reaches the main menu instead and must have no
  // effect there.
  return c.type(std::string(" ") + choice + std::to_string(month) + key_text::enter + "y");
}

}  // namespace

TEST(MonthEntry, CategoriesSubaccountsAndCommentsReachTheDisk) {
  MainDisk d;
  ScriptedConsole c;
  enter_month(c, '1', 3);
  c.press(key::down).press(key::f(9)).type(answers({"500", "25"})).press(key::esc).type(answers({"paid"}));
  c.press(key::up).press(key::f(9)).type(answers({"1000"})).press(key::esc).press(key::enter);
  c.press(key::esc);
  EXPECT_EQ(d.run(c), -1);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU") << c.screen().dump();
  EXPECT_EQ(c.screen().text(21, 2, 78), std::string(77, ' '));  // blanked after a completed choice
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 1).amount, 1000);
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 1).comment, std::string(16, ' '));
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 2).amount, 525);
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 2).comment, "paid" + std::string(12, ' '));
  // Items 17 and 18 are derived: the expenses come to 500 + 25 = 525, and the income less the
  // expenses is 1000 - 525 = 475.
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 17).amount, 525);
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 3, 18).amount, 475);
  EXPECT_EQ(d.disk.read_line(SheetKind::Budget, 3, 2, 1), 500);
  EXPECT_EQ(d.disk.read_line(SheetKind::Budget, 3, 2, 2), 25);
  EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 3, 2).amount, 0);
}

TEST(MonthEntry, TheCategoryScreenShowsTheSheet) {
  MainDisk d;
  ScriptedConsole c;
  enter_month(c, '2', 3);
  // No Enter follows "paid", so the run ends with the comment field still open, which is why its
  // cells are checked for reverse video.
  c.press(key::down).press(key::f(9)).type(answers({"500"})).press(key::esc).type("paid");
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(1, 22, 54), "Actual Expense Detail  March 1987") << s.dump();
  EXPECT_EQ(s.cell(1, 22).attribute, reverse_video);
  EXPECT_EQ(s.text(2, 4, 38), " Category         Amount   Comments");
  EXPECT_EQ(s.text(5, 3, 29), " 2 Rent" + std::string(15, ' ') + "500  ");  // ends at column 27
  EXPECT_EQ(s.text(4, 21, 27), "       ");  // a category never opened shows no amount
  // Categories stand on row n + 3, but the two totals sit one row lower, on 21 and 22. With no
  // income entered the net is 0 - 500 = -500.
  EXPECT_EQ(s.text(21, 19, 27), "      500");
  EXPECT_EQ(s.text(22, 19, 27), "     -500");
  EXPECT_EQ(s.text(5, 30, 46), "paid             ");
  EXPECT_EQ(s.cell(5, 30).attribute, reverse_video);  // the comment field echoes in reverse
  EXPECT_EQ(s.text(3, 53, 64), "** Rent **  ");
  EXPECT_EQ(s.text(6, 50, 77), " 1 Rent  1               500");
  // Without the cast a signed char would hold this byte as 201 - 256 = -55 and the comparison
  // would fail.
  EXPECT_EQ(static_cast<unsigned char>(s.text(2, 48, 48)[0]), 201);
  EXPECT_EQ(s.text(24, 4, 71), " Note: Use cursor keys to choose the account category, then press F9");
  EXPECT_EQ(s.text(25, 7, 32), "Esc=MENU     Cursor Keys \x18");
}

TEST(MonthEntry, TheBarStopsAtBothEndsArrowsSoundEnterDoesNot) {
  MainDisk d;
  ScriptedConsole c;
  enter_month(c, '1', 1);
  // Up at category 1 stays put in silence, Enter moves to 2 without a tone, and Down moves to 3
  // with the one 0.1 tone. The two 0.2 tones come earlier, on the way to this screen.
  c.press(key::up).press(key::enter).press(key::down);
  d.run(c);
  EXPECT_EQ(c.screen().cell(6, 3).attribute, reverse_video) << c.screen().dump();  // category 3
  EXPECT_EQ(c.screen().cell(5, 3).attribute, normal_video);
  EXPECT_EQ(c.screen().cell(4, 3).attribute, normal_video);
  std::vector<ToneRecord> tones = c.tones();
  EXPECT_EQ(tones, (std::vector<ToneRecord>{{100, 0.2}, {100, 0.2}, {100, 0.1}}));
  ScriptedConsole end;
  enter_month(end, '1', 1);
  // Fifteen presses move the bar from 1 to 16 with a tone each; the last two, and the Enter after
  // them, change nothing and stay silent. That gives the 15 on top of the 2 entry tones.
  for (int i = 0; i < 17; ++i) end.press(key::down);
  end.press(key::enter);
  d.run(end);
  EXPECT_EQ(end.screen().cell(19, 3).attribute, reverse_video);  // category 16
  EXPECT_EQ(end.tones().size(), 2u + 15u);
}

TEST(MonthEntry, TheSumLimitRefusesALineAndSetsItToZero) {
  MainDisk d;
  testing_support::ToneWatch c;
  enter_month(c, '1', 1);
  c.press(key::f(9)).type(answers({"999999", "1"}));
  d.run(c);
  EXPECT_EQ(c.screen().text(7, 71, 77), "      0") << c.screen().dump();
  EXPECT_EQ(c.screen().text(6, 71, 77), " 999999");
  EXPECT_EQ(c.screen().text(23, 32, 44), std::string(13, ' '));  // shown, then wiped
  // Stops the test here if the third tone is missing, because the next checks index it. Two tones
  // belong to the way in, so index 2 is the refusal, and the screen kept at that moment is the
  // place to find a message that is wiped later.
  ASSERT_GE(c.tones().size(), 3u);
  EXPECT_EQ(c.tones()[2], (ToneRecord{100, 1}));
  EXPECT_EQ(c.at_tones()[2].text(23, 32, 44), "SUM TOO LARGE");
  EXPECT_GE(c.now() - ScriptedConsole::start_time, 2.0);
}

TEST(MonthEntry, ReplacingBlanksAndRemarks) {
  MainDisk d;
  ScriptedConsole c;
  enter_month(c, '1', 2);
  c.press(key::f(9))
      .type(answers({"30"}))
      .press(key::up)
      .type(answers({"50"}))
      .press(key::up)
      .type("  " + key_text::enter);  // 30, then 50, then 0
  for (int i = 2; i <= 10; ++i) c.press(key::enter);
  // The label takes 8 of the 28 columns on the first remark line, which leaves 28 - 8 = 20
  // characters; the other remarks have the full 28.
  c.type(std::string(25, 'a') + key_text::enter);  // remark 1 takes 20
  c.type(std::string(30, 'b') + key_text::enter);  // remark 2 takes 28
  c.press(key::up).press(key::up).press(key::up);  // empty Up: remark 2, remark 1, then out
  c.type(answers({"7"})).press(key::esc).press(key::enter).press(key::esc);
  d.run(c);
  EXPECT_EQ(d.disk.read_line(SheetKind::Budget, 2, 1, 1), 7);
  datadisk::ItemRecord income = d.disk.read_item(SheetKind::Budget, 2, 1);
  EXPECT_EQ(income.amount, 7);
  EXPECT_EQ(income.remarks[0], std::string(20, 'a'));
  EXPECT_EQ(income.remarks[1], std::string(28, 'b'));
  EXPECT_EQ(income.remarks[2], std::string(28, ' '));
}

TEST(MonthEntry, RemarkLinesWrapAndEscFromTheLastLineCloses) {
  MainDisk d;
  ScriptedConsole c;
  enter_month(c, '1', 2);
  c.press(key::f(9));
  for (int i = 1; i <= 10; ++i) c.press(key::enter);
  c.type(answers({"one", "", "", "", "", "again"})).press(key::esc);  // five lines, wrap to line 1
  for (int i = 1; i <= 9; ++i) c.press(key::enter);
  c.press(key::esc);  // Esc on line 10 closes at once
  d.run(c);
  const Screen& s = c.screen();
  // The field blanked its 20 columns at the first character; the dots come back on redraw.
  EXPECT_EQ(s.text(17, 50, 77), "REMARK:.again" + std::string(15, ' ')) << s.dump();
  EXPECT_EQ(s.cell(4, 30).attribute, reverse_video);  // at the comment field
}

TEST(MonthEntry, ErasingAMonthKeepsTheOtherKindAndNoWritesNothing) {
  MainDisk d;
  ScriptedConsole fill;
  enter_month(fill, '1', 5);
  fill.press(key::f(9)).type(answers({"100"})).press(key::esc).type(answers({"note"})).press(key::esc);
  enter_month(fill, '2', 5);
  fill.press(key::f(9)).type(answers({"80"})).press(key::esc).press(key::enter).press(key::esc);
  d.run(fill);
  ASSERT_EQ(d.disk.read_item(SheetKind::Budget, 5, 1).amount, 100);
  Bytes before = d.drives.read('B', datadisk::file::item_amounts);
  ScriptedConsole no;
  // The answer n at the erase question must leave the file byte for byte as it was, so the whole
  // file is compared and not just month 5.
  no.type(answers({" 15"})).type("n");
  d.run(no);
  EXPECT_EQ(d.drives.read('B', datadisk::file::item_amounts), before);
  EXPECT_EQ(no.screen().text(14, 2, 78), std::string(77, ' '));
  ScriptedConsole erase;
  // The y and an Esc are enough to clear the month: amount, comment, remarks, lines and totals go,
  // and the actual sheet of the same month keeps its 80.
  enter_month(erase, '1', 5);
  erase.press(key::esc);
  d.run(erase);
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 5, 1), datadisk::ItemRecord{});
  EXPECT_EQ(d.disk.read_line(SheetKind::Budget, 5, 1, 1), 0);
  EXPECT_EQ(d.disk.read_item(SheetKind::Budget, 5, 18).amount, 0);
  EXPECT_EQ(d.disk.read_item(SheetKind::Actual, 5, 1).amount, 80);
  EXPECT_EQ(d.disk.read_line(SheetKind::Actual, 5, 1, 1), 80);
}

TEST(MonthEntry, EscAtTheMonthPromptLeavesTheScreenForTheMenu) {
  MainDisk d;
  ScriptedConsole c;
  c.type(" 1").press(key::esc);
  d.run(c);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU");
  EXPECT_EQ(c.screen().text(17, 8, 72), std::string(65, ' '));
  EXPECT_EQ(c.screen().cell(5, 9).attribute, normal_video);
}

TEST(MonthEntry, ASampleDiskIsNeverWritten) {
  MainDisk d("19XX");
  Bytes before = d.drives.read('B', datadisk::file::item_amounts);
  ScriptedConsole c;
  enter_month(c, '1', 1);
  c.press(key::f(9)).type(answers({"100"})).press(key::esc).type(answers({"x"})).press(key::esc);
  d.run(c);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU");
  EXPECT_EQ(d.drives.read('B', datadisk::file::item_amounts), before);
  // Comparing the amounts alone would not show a journal left behind by a save that was started.
  EXPECT_FALSE(std::filesystem::exists(d.drives.drive('B') / datadisk::file::journal));
}

TEST(MonthEntry, ASaveOntoAWriteProtectedDiskChangesNothing) {
  datadisk::MemoryFileOps memory;
  testing_support::lay_memory_drives(memory);
  memory.set_read_only(true);  // start-up reads; the save is the first write
  // Takes a copy of the bytes, since the pointer refers to the contents held by the file store and
  // comparing those with themselves would prove nothing.
  Bytes before = *memory.contents("/drives/B/pwdata3");
  ScriptedConsole c;
  c.type(answers({" 13"}))
      .type("y")
      .press(key::f(9))
      .type(answers({"100"}))
      .press(key::esc)
      .press(key::enter)
      .press(key::esc);
  run_main(c, {"A", "B", "--drives", "/drives"}, memory);
  EXPECT_EQ(c.screen().text(6, 30, 49), " Disk Write Protect ") << c.screen().dump();
  EXPECT_EQ(*memory.contents("/drives/B/pwdata3"), before);
  c.type("k");
  ScriptedConsole after;
  // The same keys again, now with one more to dismiss the error screen. The program must return to
  // the data-disk prompt, and the refused save must leave no journal.
  after.type(answers({" 13"}))
      .type("y")
      .press(key::f(9))
      .type(answers({"100"}))
      .press(key::esc)
      .press(key::enter)
      .press(key::esc)
      .type("k");
  run_main(after, {"A", "B", "--drives", "/drives"}, memory);
  EXPECT_EQ(after.screen().text(10, 22, 57), "Place PENNYWORT data disk in drive B") << after.screen().dump();
  EXPECT_EQ(memory.contents("/drives/B/pwjrnl"), nullptr);
}
