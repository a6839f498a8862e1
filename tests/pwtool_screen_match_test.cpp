#include <gtest/gtest.h>

#include <sstream>

#include "budget/month_sheet.hpp"
#include "cp437/trim.hpp"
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
  return cp437::trim_right(s.text(row, column, 78));
}

}  // namespace

// Both renderers of a sheet, the screen and the text export, show the same
// rows cell for cell: the text export from column 1 what the screen shows
// from its label column on. One case for each kind of sheet, on rows that lay
// out wide numbers.
TEST(ToolAgainstScreen, TheTextExportIsTheScreensRows) {
  struct Case {
    std::string keys;  // after the menu's blank
    int presses_down;  // then F9, for the sub-account report on the overlay
    std::vector<std::string> args;
    int title_row, body_row, label_column;
    std::size_t titles;
  };
  const Case cases[] = {
      {"511", -1, {"--report", "monthly", "--months", "11"}, 2, 3, 7, 1},
      {"51-12", 1, {"--report", "monthly", "--months", "1-12", "--item", "2"}, 4, 6, 7, 2},
      {"62", -1, {"--report", "year", "--item", "2"}, 3, 5, 10, 1},
  };
  MatchDisk d;
  for (const Case& k : cases) {
    platform::ScriptedConsole c;
    c.type(" " + k.keys);
    c.press(platform::key::enter);
    if (k.presses_down >= 0) {
      for (int i = 0; i < k.presses_down; ++i) c.press(platform::key::down);
      c.press(platform::key::f(9));
    }
    testing_support::run_main(c, d.drives.main_args());
    platform::Screen s = c.screen();
    if (k.presses_down >= 0) s.select_pages(1, 1);  // the sub-account report stands on the overlay
    const std::vector<std::string> lines = export_lines(d, k.args);
    const std::string title = screen_row(s, k.title_row, 1);
    EXPECT_EQ(lines[k.titles - 1], title.substr(title.find('*'))) << s.dump();
    ASSERT_EQ(lines[k.titles], "");
    for (std::size_t i = k.titles + 1; i < lines.size(); ++i) {
      const int row = k.body_row + static_cast<int>(i - k.titles - 1);
      EXPECT_EQ(lines[i], screen_row(s, row, k.label_column)) << k.keys << ", screen row " << row << "\n" << s.dump();
    }
    EXPECT_EQ(screen_row(s, k.body_row + static_cast<int>(lines.size() - k.titles - 1), k.label_column), "")
        << k.keys << ": the export ends where the screen's sheet ends\n" << s.dump();
  }
}
