/*
 * Exercises Screen through its public calls: writing up to the right edge, blanking, scrolling,
 * paging and dumping. Each test builds its own Screen, so colours, strictness and page selection
 * start from their defaults.
 */
#include "platform/screen.hpp"

#include <gtest/gtest.h>

using platform::Screen;

TEST(Screen, WriteMovesCursorAndUsesCurrentColours) {
  Screen s;
  s.set_colours(platform::reverse_video);
  s.locate(3, 10, true);
  s.write("abc");
  EXPECT_EQ(s.text(3, 10, 12), "abc");
  EXPECT_EQ(s.cell(3, 11).attribute, platform::reverse_video);
  EXPECT_EQ(s.cursor().column, 13);
  EXPECT_TRUE(s.cursor().visible);
}

TEST(Screen, WritePastColumn80IsCutOrFailsInStrictMode) {
  Screen s;
  s.locate(1, 78, false);
  s.write("wxyz");
  EXPECT_EQ(s.text(1, 78, 80), "wxy");
  s.set_strict(true);
  s.locate(2, 79, false);
  EXPECT_THROW(s.write("abc"), std::logic_error);
}

TEST(Screen, BlankRectLeavesTheRestAndScrollMovesRowsUp) {
  Screen s;
  for (int r = 1; r <= 25; ++r) {
    s.locate(r, 1, false);
    // Each row gets its own letter, from B in row 1 to Z in row 25, so a moved row can be
    // recognised.
    s.write(std::string(80, static_cast<char>('A' + r % 26)));
  }
  s.blank_rect(2, 2, 24, 78, platform::normal_video);
  EXPECT_EQ(s.text(2, 1, 3), "C  ");
  EXPECT_EQ(s.text(1, 1, 2), "BB");
  s.scroll_up(1, 24);
  EXPECT_EQ(s.text(1, 1, 3), "C  ");
  // Blanking left a Y in columns 1, 79 and 80 of this row, so only the scroll can have emptied it.
  EXPECT_EQ(s.text(24), std::string(80, ' '));
  EXPECT_EQ(s.text(25, 1, 1), "Z");
}

TEST(Screen, PagesKeepTheirOwnCellsAndCursor) {
  Screen s;
  s.locate(5, 5, true);
  s.write("zero");
  s.select_pages(1, 0);
  s.clear_page();
  s.locate(9, 9, false);
  s.write("one");
  EXPECT_EQ(s.text(5, 5, 8), "zero");  // visual page is still 0
  s.select_pages(1, 1);
  EXPECT_EQ(s.text(9, 9, 11), "one");
  s.select_pages(0, 0);
  // Page 0's cursor stopped behind "zero", at 5 + 4 = 9, and the work on page 1 left it there.
  EXPECT_EQ(s.cursor(), (platform::Cursor{5, 9, true}));
}

TEST(Screen, DumpShowsTextAndAttributeMask) {
  Screen s;
  s.set_colours(platform::reverse_video);
  s.locate(1, 1, false);
  s.write("AB");
  std::string d = s.dump();
  EXPECT_EQ(d.substr(0, 3), "AB ");
  EXPECT_NE(d.find("\n##......"), std::string::npos);
}
