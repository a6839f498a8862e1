#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "datadisk/file_names.hpp"
#include "datadisk/records.hpp"
#include "platform/scripted_console.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using namespace platform;
using datadisk::Bytes;
using datadisk::SheetKind;
using testing_support::DriveFolder;
using testing_support::run_main;

namespace {

const std::string budget_bar = "\xB1\xB1";
const std::string actual_bar = "\xDB\xDB";
const std::string cut_mark = "\x1F\x1F";
const std::string chart_prompt = "Which Item Would You Like To See Bar Charts For?(1-18) ";

// A data disk whose amounts a test sets record by record, as a transfer or
// a damaged disk could leave them.
struct ChartDisk {
  DriveFolder drives;
  Bytes items, lines;
  explicit ChartDisk(const std::string& year = "1987") {
    drives.init_data_disk('B', year);
    items = drives.read('B', datadisk::file::item_amounts);
    lines = drives.read('B', datadisk::file::subaccount_amounts);
  }
  ChartDisk& item(SheetKind kind, int month, int item, float amount) {
    datadisk::ItemRecord r;
    r.amount = amount;
    put(items, datadisk::item_record(kind, month, item), datadisk::encode_item_record(r, 0));
    return *this;
  }
  ChartDisk& line(SheetKind kind, int month, int category, int line, float amount) {
    put(lines, datadisk::subaccount_record(kind, month, category, line), datadisk::encode_amount(amount, 0));
    return *this;
  }
  void save() {
    drives.write('B', datadisk::file::item_amounts, items);
    drives.write('B', datadisk::file::subaccount_amounts, lines);
  }
  int run(ScriptedConsole& c) {
    save();
    return run_main(c, drives.main_args());
  }

 private:
  static void put(Bytes& file, int record, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>((record - 1) * bytes.size()));
  }
};

// Keeps the screen as it stands at each tone: a message that a pause later
// removes, an overlay that the end of the script closes.
struct ToneWatch : ScriptedConsole {
  std::vector<Screen> at_tone;
  void tone(double frequency, double ticks) override {
    at_tone.push_back(screen());
    ScriptedConsole::tone(frequency, ticks);
  }
};

// From the data-disk prompt to the chart of an item.
ScriptedConsole& chart_of(ScriptedConsole& c, int item) {
  return c.type(" 7" + std::to_string(item) + key_text::enter);
}

// The rows of a column of the visual page that show `bar`, as "first-last"; "" for none.
std::string bar_span(const Screen& s, int column, const std::string& bar) {
  int first = 0, last = 0;
  for (int row = 2; row <= 25; ++row)
    if (s.text(row, column, column + 1) == bar) {
      if (first == 0) first = row;
      last = row;
    }
  return first == 0 ? "" : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

TEST(BarCharts, ScaleBarsHalfRowsLegendAxisAndTable) {
  ChartDisk d;
  d.item(SheetKind::Budget, 3, 2, 200).item(SheetKind::Actual, 3, 2, 100);
  d.item(SheetKind::Budget, 1, 2, 5).item(SheetKind::Actual, 1, 2, 4.9f);  // 2.5 % and just under
  ScriptedConsole c;
  chart_of(c, 2);
  EXPECT_EQ(d.run(c), -1);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(2, 2, 78), std::string(28, ' ') + "Bar Chart For Rent" + std::string(31, ' ')) << s.dump();
  const char* labels[] = {"    200", "    160", "    120", "     80",
                          "\xB1    40"};  // the legend over the field
  for (int j = 0; j < 5; ++j) EXPECT_EQ(s.text(4 * j + 3, 9, 15), labels[j]) << j;
  EXPECT_EQ(s.text(19, 4, 9), "bgt " + budget_bar);
  EXPECT_EQ(s.text(21, 4, 9), "act " + actual_bar);
  EXPECT_EQ(s.text(23, 7, 60), "Month    J   F   M   A   M   J   J   A   S   O   N   D");
  EXPECT_EQ(bar_span(s, 24, budget_bar), "3-22");   // March budget, the largest: 20 rows
  EXPECT_EQ(bar_span(s, 26, actual_bar), "13-22");  // 100: ten rows
  EXPECT_EQ(bar_span(s, 16, budget_bar), "22-22");  // half a row draws one
  EXPECT_EQ(bar_span(s, 18, actual_bar), "");       // less draws nothing
  EXPECT_EQ(s.text(24, 2, 78), std::string(77, ' '));
  EXPECT_EQ(s.text(3, 66, 71), " Total");
  EXPECT_EQ(s.text(4, 66, 72), "-------");
  EXPECT_EQ(s.text(5, 66, 71), "budget");
  EXPECT_EQ(s.text(6, 65, 71), "    205");
  EXPECT_EQ(s.text(8, 66, 71), "actual");
  EXPECT_EQ(s.text(9, 65, 71), "    105");  // 104.9
  EXPECT_EQ(s.text(11, 68, 71), "diff");
  EXPECT_EQ(s.text(12, 65, 71), "    100");
  // No total-expense months: each count is the item's own, two and two.
  EXPECT_EQ(s.text(14, 66, 73), "Average ");
  EXPECT_EQ(s.text(15, 66, 73), "--------");
  EXPECT_EQ(s.text(17, 65, 71), "    103");  // 102.5
  EXPECT_EQ(s.text(20, 65, 71), "     52");  // 52.45
  EXPECT_EQ(s.text(22, 68, 71), "diff");
  EXPECT_EQ(s.text(23, 65, 71), "     50");
  EXPECT_EQ(s.text(25, 20, 61), "Esc=MENU               F9=View Sub-account");
  EXPECT_EQ(s.cell(25, 20).attribute, reverse_video);
  EXPECT_EQ(s.cell(22, 24).attribute, normal_video);
  EXPECT_FALSE(s.cursor().visible);
}

TEST(BarCharts, NoDataShowsTheNoticeAndAsksAgain) {
  struct Case {
    int item;
    float amount;
  };
  for (const Case& k : {Case{2, 0.9f}, Case{18, 0}, Case{5, -40}}) {
    ChartDisk d;
    d.item(SheetKind::Actual, 4, k.item, k.amount);
    ToneWatch c;
    chart_of(c, k.item);
    d.run(c);
    ASSERT_EQ(c.tones().back(), (ToneRecord{100, 1})) << k.item;
    EXPECT_EQ(c.at_tone.back().text(23, 31, 47), "NO DATA AVAILABLE") << k.item;
    EXPECT_GE(c.now() - ScriptedConsole::start_time, 3);
    EXPECT_EQ(c.screen().text(23, 12, 66), chart_prompt) << c.screen().dump();
    EXPECT_EQ(c.screen().text(23, 67, 78), std::string(12, ' '));
  }
}

TEST(BarCharts, NetIncomeAtOrAboveZeroGetsTheOrdinaryChart) {
  ChartDisk d;
  d.item(SheetKind::Budget, 2, 18, 200).item(SheetKind::Actual, 2, 18, 0);
  ScriptedConsole c;
  chart_of(c, 18);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(23, 7, 11), "Month") << s.dump();
  EXPECT_EQ(s.text(3, 9, 15), "    200");
  EXPECT_EQ(bar_span(s, 20, budget_bar), "3-22");
}

TEST(BarCharts, NegativeNetIncomeGetsTheSignedChart) {
  ChartDisk d;
  d.item(SheetKind::Budget, 1, 18, 300)
      .item(SheetKind::Actual, 2, 18, -100)
      .item(SheetKind::Actual, 3, 18, 40);
  ScriptedConsole c;
  chart_of(c, 18);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(18, 7, 60), "Month    J   F   M   A   M   J   J   A   S   O   N   D") << s.dump();
  EXPECT_EQ(s.text(23, 2, 15), std::string(8, ' ') + "-100  ");
  EXPECT_EQ(s.text(14, 3, 8), "bgt " + budget_bar);
  EXPECT_EQ(s.text(16, 3, 8), "act " + actual_bar);
  EXPECT_EQ(s.text(3, 7, 13), "    300");
  EXPECT_EQ(s.text(10, 7, 13), "    150");
  EXPECT_EQ(s.text(21, 7, 13), "    -50");  // row 20.5 goes to the row below
  EXPECT_EQ(bar_span(s, 16, budget_bar), "3-17");
  EXPECT_EQ(bar_span(s, 22, actual_bar), "19-23");
  EXPECT_EQ(bar_span(s, 26, actual_bar), "16-17");
  EXPECT_EQ(s.text(24, 2, 78), std::string(77, ' '));
  EXPECT_EQ(s.text(6, 65, 71), "    300");
  EXPECT_EQ(s.text(9, 65, 71), "    -60");
  EXPECT_EQ(s.text(12, 65, 71), "   -360");  // net income: actual minus budget
}

TEST(BarCharts, AveragesOverTheBudgetMonthsAndTheDifferenceSign) {
  struct Case {
    int item;
    int own_months;  // months of 60 each in the item's budget
    std::string average, average_difference;
  };
  // Total expense is budgeted in six months; actual amounts in none.
  const Case cases[] = {
      {3, 1, "     10", "     10"}, {1, 1, "     10", "    -10"}, {4, 8, "     60", "     60"}};
  for (const Case& k : cases) {
    ChartDisk d;
    for (int m = 1; m <= 6; ++m) d.item(SheetKind::Budget, m, 17, 500);
    for (int m = 1; m <= k.own_months; ++m) d.item(SheetKind::Budget, m + 4, k.item, 60);
    ScriptedConsole c;
    chart_of(c, k.item);
    d.run(c);
    const Screen& s = c.screen();
    EXPECT_EQ(s.text(17, 65, 71), k.average) << k.item << "\n" << s.dump();
    EXPECT_EQ(s.text(20, 65, 71), "  *****") << k.item;
    EXPECT_EQ(s.text(23, 65, 71), k.average_difference) << k.item;
  }
}

TEST(BarCharts, NegativeAndHugeAmountsStayAboveTheKeyLine) {
  ChartDisk d;
  d.item(SheetKind::Budget, 1, 2, 200)
      .item(SheetKind::Actual, 1, 2, -15)
      .item(SheetKind::Actual, 2, 2, -1000);
  d.item(SheetKind::Budget, 3, 3, 1e38f)
      .item(SheetKind::Budget, 4, 3, 1e38f)
      .item(SheetKind::Budget, 5, 3, 1e38f);
  d.item(SheetKind::Budget, 7, 3, 1e38f)
      .item(SheetKind::Actual, 3, 3, -1e38f)
      .item(SheetKind::Budget, 6, 3, 3e7f);
  ScriptedConsole c;
  chart_of(c, 2);
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(24, 18, 19), actual_bar) << s.dump();  // one row below the axis fits
  EXPECT_EQ(s.text(24, 22, 23), cut_mark);                // more is cut, and shows it
  EXPECT_EQ(bar_span(s, 22, actual_bar), "");
  EXPECT_EQ(s.text(25, 2, 78),
            std::string(18, ' ') + "Esc=MENU               F9=View Sub-account" + std::string(17, ' '));

  // Totals beyond single precision and labels wider than their fields.
  ScriptedConsole huge;
  chart_of(huge, 3);
  EXPECT_EQ(d.run(huge), -1);
  const Screen& h = huge.screen();
  EXPECT_EQ(h.text(3, 2, 15), "      %1.0E+38") << h.dump();
  EXPECT_EQ(h.text(19, 4, 15), "bgt " + budget_bar + "%2E+37");  // the legend keeps its bars
  EXPECT_EQ(h.text(6, 65, 78), "%INF" + std::string(10, ' '));
  EXPECT_EQ(bar_span(h, 24, budget_bar), "3-22");
  EXPECT_EQ(bar_span(h, 36, budget_bar), "");  // 3e7 is less than half a row
  EXPECT_EQ(h.text(24, 26, 27), cut_mark);

  // A sub-account whose largest amount is 1 has a step of 0.05.
  d.line(SheetKind::Budget, 1, 2, 4, 1).line(SheetKind::Actual, 2, 2, 4, -1e12f);
  ToneWatch sub;
  chart_of(sub, 2).press(key::f(9)).type("4").press(key::enter);
  d.run(sub);
  ASSERT_EQ(sub.tones().back(), (ToneRecord{430, 0.2}));
  const Screen& t = sub.at_tone.back();
  EXPECT_EQ(bar_span(t, 16, budget_bar), "3-22") << t.dump();
  EXPECT_EQ(bar_span(t, 22, actual_bar), "");
  EXPECT_EQ(t.text(24, 22, 23), cut_mark);
  EXPECT_EQ(t.text(25, 2, 78), std::string(24, ' ') + "Esc=Return to Previous Screen" + std::string(24, ' '));
}

TEST(BarCharts, SubAccountChartOnTheOverlayThenTheItemChartAgain) {
  ChartDisk d;
  d.item(SheetKind::Budget, 1, 2, 400)
      .line(SheetKind::Budget, 1, 2, 3, 100)
      .line(SheetKind::Actual, 2, 2, 3, 50);
  d.item(SheetKind::Budget, 1, 17, 400).item(SheetKind::Budget, 2, 17, 400);
  d.save();
  auto to_sub_chart = [](ScriptedConsole& c) -> ScriptedConsole& {
    return chart_of(c, 2).press(key::f(9)).type("3").press(key::enter);
  };

  ToneWatch shown;
  to_sub_chart(shown);
  run_main(shown, d.drives.main_args());
  ASSERT_EQ(shown.tones().back(), (ToneRecord{430, 0.2}));
  const Screen& s = shown.at_tone.back();
  EXPECT_EQ(s.visual_page(), 1);
  EXPECT_NE(s.text(2, 2, 78).find("Bar Chart For Rent  3"), std::string::npos) << s.dump();
  EXPECT_EQ(s.text(3, 9, 15), "    100");  // its own scale
  EXPECT_EQ(bar_span(s, 16, budget_bar), "3-22");
  EXPECT_EQ(bar_span(s, 22, actual_bar), "13-22");
  EXPECT_EQ(s.text(17, 65, 71), "     50");  // the category's counts: two budget months
  EXPECT_EQ(s.text(25, 2, 78), std::string(24, ' ') + "Esc=Return to Previous Screen" + std::string(24, ' '));
  // The item's chart already stands whole on the hidden page.
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.cell(0, 13, 2).ch, ' ');
  EXPECT_EQ(s.cell(0, 3, 13).ch, '4');
  EXPECT_EQ(s.cell(0, 25, 20).ch, 'E');

  ScriptedConsole closed;
  to_sub_chart(closed).type("x").press(key::esc);
  run_main(closed, d.drives.main_args());
  const Screen& t = closed.screen();
  EXPECT_EQ(t.visual_page(), 0);
  EXPECT_EQ(t.active_page(), 0);
  EXPECT_EQ(t.text(13, 2, 10), std::string(9, ' ')) << t.dump();
  EXPECT_EQ(t.text(2, 30, 47), "Bar Chart For Rent");
  EXPECT_EQ(t.text(3, 9, 15), "    400");
  EXPECT_EQ(bar_span(t, 16, budget_bar), "3-22");
  EXPECT_EQ(t.text(25, 20, 61), "Esc=MENU               F9=View Sub-account");

  ToneWatch again;
  to_sub_chart(again).press(key::esc).press(key::f(9)).type("3").press(key::enter);
  run_main(again, d.drives.main_args());
  EXPECT_EQ(again.at_tone.back().visual_page(), 1);
  EXPECT_NE(again.at_tone.back().text(2, 2, 78).find("Bar Chart For Rent  3"), std::string::npos);
  EXPECT_EQ(std::count(again.tones().begin(), again.tones().end(), ToneRecord{430, 0.2}), 2);
}

TEST(BarCharts, TheSubAccountPromptRefusesAndReportsAnEmptyLine) {
  ChartDisk d;
  d.item(SheetKind::Budget, 1, 2, 400).line(SheetKind::Budget, 1, 2, 5, 0.5f);
  ToneWatch c;
  chart_of(c, 2).press(key::f(9)).type(answers({"0", "11", "5"}));
  d.run(c);
  const Screen& s = c.screen();
  EXPECT_EQ(s.text(13, 2, 2), "\xC9") << s.dump();
  EXPECT_EQ(s.text(22, 10, 34), "Which item do you want to");
  EXPECT_EQ(s.text(23, 10, 31), "see bar charts for?   ");
  EXPECT_EQ(s.cursor(), (Cursor{23, 30, true}));
  ASSERT_EQ(c.tones().back(), (ToneRecord{100, 1}));
  EXPECT_EQ(c.at_tone.back().text(21, 12, 28), "NO AVAILABLE DATA");
  EXPECT_EQ(c.at_tone.back().text(23, 30, 31), "  ");  // the typed number is wiped
  EXPECT_EQ(s.text(21, 12, 29), std::string(18, ' '));

  ScriptedConsole leave;
  chart_of(leave, 2).press(key::f(9)).press(key::esc);
  d.run(leave);
  EXPECT_EQ(leave.screen().text(3, 34, 42), "MAIN MENU") << leave.screen().dump();
}

TEST(BarCharts, F9DoesNothingForTheTotalsAndEscLeavesThePrompt) {
  for (int item : {17, 18}) {
    ChartDisk d;
    d.item(SheetKind::Budget, 1, item, 100);
    ScriptedConsole c;
    chart_of(c, item).press(key::f(9)).press(key::down).type("3").press(key::enter);
    d.run(c);
    EXPECT_EQ(c.screen().text(13, 2, 2), " ") << c.screen().dump();
    EXPECT_EQ(c.screen().visual_page(), 0);
    EXPECT_EQ(c.screen().text(3, 9, 15), "    100");
  }
  ChartDisk d;
  ScriptedConsole c;
  c.type(" 7").press(key::esc);
  d.run(c);
  EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU") << c.screen().dump();
}

TEST(BarCharts, ReadOnlyAndSampleDisksAreOnlyRead) {
  for (const std::string year : {"1987", "19XX"}) {
    ChartDisk d(year);
    d.item(SheetKind::Budget, 1, 2, 400).line(SheetKind::Budget, 1, 2, 1, 100);
    d.save();
    std::string folder = d.drives.drive('B').string();
    bool locked = year == "1987" &&
                  std::system(("chattr +i '" + folder + "'/* '" + folder + "' 2>/dev/null").c_str()) == 0;
    Bytes before = d.drives.read('B', datadisk::file::item_amounts);
    ScriptedConsole c;
    chart_of(c, 2).press(key::f(9)).type("1").press(key::enter).press(key::esc).press(key::esc);
    run_main(c, d.drives.main_args());
    EXPECT_EQ(c.screen().text(3, 34, 42), "MAIN MENU")
        << year << (locked ? " read-only" : "") << c.screen().dump();
    EXPECT_EQ(std::count(c.tones().begin(), c.tones().end(), ToneRecord{430, 0.2}), 1) << year;
    EXPECT_EQ(d.drives.read('B', datadisk::file::item_amounts), before);
    EXPECT_FALSE(std::filesystem::exists(d.drives.drive('B') / datadisk::file::journal));
  }
}
