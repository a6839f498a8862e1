/*
 * Runs the drawing and key helpers against a scripted console and reads back cells, attributes,
 * cursor and clock. Each test builds its own context, so no keys or screen contents carry over.
 */
#include "pwmain/shell/screen_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/main_test_context.hpp"

using namespace shell;
using platform::normal_video;
using platform::reverse_video;

TEST(Frame, TitleBarsAndSideBarsInReverseVideo) {
  TestContext t;
  draw_frame(t.ctx);
  const platform::Screen& s = t.console.screen();
  // 28 blanks, 14 title characters and 37 blanks make up the 79 columns of the bar.
  EXPECT_EQ(s.text(1, 1, 79), std::string(28, ' ') + "THE  PENNYWORT" + std::string(37, ' '));
  for (int c = 1; c <= 79; ++c) {
    EXPECT_EQ(s.cell(1, c).attribute, reverse_video);
    EXPECT_EQ(s.cell(25, c).attribute, reverse_video);
  }
  EXPECT_EQ(s.cell(1, 80).attribute, normal_video);
  EXPECT_EQ(s.cell(12, 1).attribute, reverse_video);
  EXPECT_EQ(s.cell(12, 79).attribute, reverse_video);
  EXPECT_EQ(s.cell(12, 2).attribute, normal_video);
  EXPECT_EQ(s.colours(), normal_video);
}

TEST(Frame, BlankWorkAreaLeavesFrameTitleAndKeyLine) {
  TestContext t;
  draw_frame(t.ctx);
  show_highlighted(t.ctx, "Esc=MENU", 25, 10);
  // Fills the 23 rows by 77 columns inside the frame, so a cell the blanking missed would still
  // show an x.
  for (int r = 2; r <= 24; ++r) write_at(t.ctx, r, 2, false, std::string(77, 'x'));
  platform::Page before = t.console.screen().page(0);
  blank_work_area(t.ctx);
  const platform::Screen& s = t.console.screen();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      bool inside = r >= 2 && r <= 24 && c >= 2 && c <= 78;
      if (inside)
        EXPECT_EQ(s.cell(r, c), (platform::Cell{' ', normal_video}));
      else
        EXPECT_EQ(s.cell(r, c), before[r - 1][c - 1]) << r << "," << c;
    }
}

TEST(Highlight, ShowHighlightedThenPlainTakesItBack) {
  TestContext t;
  show_highlighted(t.ctx, "Rent", 5, 9);
  EXPECT_EQ(t.console.screen().cell(5, 9).attribute, reverse_video);
  EXPECT_FALSE(t.console.screen().cursor().visible);
  EXPECT_EQ(t.console.screen().colours(), normal_video);
  show_plain(t.ctx, "Rent", 5, 9);
  // Rent starts at column 9, so column 12 is its last letter: the plain text must reach the far
  // end.
  EXPECT_EQ(t.console.screen().cell(5, 12).attribute, normal_video);
}

TEST(Keys, ReadKeyLeavesTheScanCodeForTheNextFlush) {
  TestContext t;
  t.console.press(platform::key::up).type("q");
  // An arrow key is two characters, the first with code 0. The flush must drop the second one but
  // not the q after it.
  EXPECT_EQ(read_key(t.ctx), 0);
  flush_keyboard(t.ctx);
  EXPECT_EQ(read_key(t.ctx), 'q');
}

TEST(Keys, WaitForEscapeIgnoresOtherKeys) {
  TestContext t;
  t.console.type("ab").press(platform::key::f(9)).press(platform::key::esc);
  wait_for_escape(t.ctx);
  EXPECT_TRUE(t.console.script_done());
}

TEST(PauseBriefly, WaitsTwoSecondChangesWithoutReadingKeys) {
  TestContext t;
  t.console.tone(100, 9.1);  // half a second into the minute
  double start = t.console.now();
  t.console.type("x");
  pause_briefly(t.ctx);
  // From half past a second, the changes come after 0.5 and 1.5 seconds, so the pause is shorter
  // than two full seconds.
  EXPECT_DOUBLE_EQ(t.console.now(), std::floor(start) + 2);
  EXPECT_FALSE(t.console.script_done());  // the key is still typed ahead
}
