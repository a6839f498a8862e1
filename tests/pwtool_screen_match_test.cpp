#include <gtest/gtest.h>

#include <sstream>

#include "budget/month_sheet.hpp"
#include "datadisk/data_disk.hpp"
#include "datadisk/file_names.hpp"
#include "datadisk/file_ops.hpp"
#include "datadisk/records.hpp"
#include "platform/key_names.hpp"
#include "platform/scripted_console.hpp"
#include "pwtool/run.hpp"
#include "support/disk_fixture.hpp"
#include "support/drive_folder.hpp"
#include "support/main_run.hpp"

using datadisk::SheetKind;
using testing_support::DriveFolder;

namespace {

using Line = testing_support::FixtureLine;

// One fixture for the screen and the export: ordinary months, a month in the
// red, and an amount too wide for its column that makes the row lay out.
struct MatchDisk {
  DriveFolder drives;
  MatchDisk() {
    drives.init_data_disk('B', "1987");
    month(SheetKind::Budget, 1, {{1, 1, 1000}, {2, 1, 40}, {2, 2, 7}});
    month(SheetKind::Actual, 1, {{1, 1, 1200}, {2, 1, 50}});
    month(SheetKind::Budget, 2, {{1, 1, 900}, {2, 1, 40}});
    month(SheetKind::Actual, 2, {{1, 1, 100}, {2, 1, 333}, {3, 1, 12}});
    month(SheetKind::Actual, 5, {{2, 1, 1}});
    month(SheetKind::Budget, 6, {{2, 1, 3}});
    poke_item(SheetKind::Actual, 7, 2, 123456789);
    month(SheetKind::Budget, 9, {{3, 1, 1}, {3, 2, 2}});
    month(SheetKind::Actual, 9, {{3, 1, 250}, {3, 2, 1}, {1, 4, 20}});
    // A row that would end on the side bar, so that its widest number takes the short form.
    month(SheetKind::Budget, 11, {{4, 1, 1}});
    poke_item(SheetKind::Actual, 11, 4, 1.234e10f);
    poke_item(SheetKind::Budget, 11, 5, -99.9e10f);
  }
  void month(SheetKind kind, int m, std::initializer_list<Line> lines) {
    testing_support::DiskFixture(datadisk::real_file_ops(), drives.drive('B').string()).month(kind, m, lines);
  }
  void poke_item(SheetKind kind, int m, int item, float amount) {
    testing_support::DiskFixture(datadisk::real_file_ops(), drives.drive('B').string())
        .item(kind, m, item, amount);
  }
};

std::string trim_right(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::vector<std::string> export_lines(MatchDisk& d, std::vector<std::string> args) {
  args.insert(args.begin(), {"--drives", d.drives.root().string(), "export", "B"});
  std::ostringstream out, err;
  EXPECT_EQ(pwtool::run(args, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A screen row from `column` to the frame's side bar, without trailing blanks.
std::string screen_row(const platform::Screen& s, int row, int column) {
  return trim_right(s.text(row, column, 78));
}

}  // namespace

// The text export of the monthly report shows, row for row and cell for cell,
// what the main program's report shows from its label column on; and so for
// the sub-account report of a category.
TEST(ToolAgainstScreen, TheMonthlyReportsTextExportIsTheScreensRows) {
  MatchDisk d;
  for (const char* months : {"1", "1-2", "1-12", "11"}) {
    platform::ScriptedConsole c;
    c.type(std::string(" 5") + months + "\r");
    testing_support::run_main(c, d.drives.main_args());
    const platform::Screen& s = c.screen();
    std::vector<std::string> lines = export_lines(d, {"--report", "monthly", "--months", months});
    ASSERT_EQ(lines.size(), 23u);  // title, blank, heading, rule, 16 items, rule, two totals
    EXPECT_EQ(lines[0], screen_row(s, 2, 1).substr(screen_row(s, 2, 1).find('*'))) << s.dump();
    for (int row = 3; row <= 23; ++row)
      EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], screen_row(s, row, 7))
          << "months " << months << ", screen row " << row << "\n"
          << s.dump();
  }
  for (int category : {1, 2, 3}) {
    platform::ScriptedConsole c;
    c.type(" 51-12\r");
    for (int k = 1; k < category; ++k) c.press(platform::key::down);
    c.press(platform::key::f(9));
    testing_support::run_main(c, d.drives.main_args());
    platform::Screen s = c.screen();
    s.select_pages(1, 1);  // the sub-account report stands on the overlay
    std::vector<std::string> lines =
        export_lines(d, {"--report", "monthly", "--months", "1-12", "--item", std::to_string(category)});
    ASSERT_EQ(lines.size(), 17u);  // two titles, blank, heading, rule, ten lines, rule, total
    EXPECT_EQ(lines[1], screen_row(s, 4, 1).substr(screen_row(s, 4, 1).find('*'))) << s.dump();
    for (int row = 6; row <= 19; ++row)
      EXPECT_EQ(lines[static_cast<std::size_t>(row - 3)], screen_row(s, row, 7))
          << "category " << category << ", screen row " << row << "\n"
          << s.dump();
  }
}

// The text export of the yearly table shows, row for row and cell for cell,
// what the main program's yearly report shows from its name column on.
TEST(ToolAgainstScreen, TheYearTablesTextExportIsTheScreensRows) {
  MatchDisk d;
  for (int item : {1, 2, 18}) {
    platform::ScriptedConsole c;
    c.type(" 6" + std::to_string(item) + "\r");
    testing_support::run_main(c, d.drives.main_args());
    const platform::Screen& s = c.screen();

    std::vector<std::string> lines = export_lines(d, {"--report", "year", "--item", std::to_string(item)});
    ASSERT_EQ(lines.size(), 2u + 2u + 12u + 2u);  // title, blank, heading, rule, months, rule, total
    EXPECT_EQ(lines[0], screen_row(s, 3, 1).substr(screen_row(s, 3, 1).find('*'))) << s.dump();
    for (int row = 5; row <= 20; ++row)
      EXPECT_EQ(lines[static_cast<std::size_t>(row - 3)], screen_row(s, row, 10))
          << "item " << item << ", screen row " << row << "\n"
          << s.dump();
  }
}
