/*
 * Draws the sub-account box for category 2 over a filled screen and checks its frame, title, names
 * and blank interior.
 */
#include "pwmain/reports/sub_account_box.hpp"

#include <gtest/gtest.h>

#include "budget/index.hpp"
#include "support/main_test_context.hpp"

using namespace reports;

TEST(SubAccountBox, FrameTitleAndTenNamesInTwoColumns) {
  shell::TestContext t;
  for (int i = 1; i <= budget::item_count; ++i)
    t.ctx.item_labels[static_cast<std::size_t>(i)] = std::string(i < 10 ? " " : "") + std::to_string(i) + " ";
  t.ctx.names.item_names[2] = "Housing";
  // Ten names are stored per category, so those of category 2 have the indexes 11 to 20.
  for (int s = 1; s <= budget::subaccounts_per_category; ++s)
    t.ctx.names.subaccount_names[static_cast<std::size_t>(10 + s)] = "Line" + std::to_string(s);
  // Filling the screen with reverse video first shows whether the box clears its own inside and
  // leaves the cells outside alone.
  t.console.screen().blank_rect(1, 1, 25, 79, platform::reverse_video);
  show_sub_account_box(t.ctx, 2);
  const platform::Screen& s = t.console.screen();
  EXPECT_EQ(s.text(13, 2, 44), "\xC9" + std::string(41, '\xCD') + "\xBB");
  EXPECT_EQ(s.text(24, 2, 44), "\xC8" + std::string(41, '\xCD') + "\xBC");
  EXPECT_EQ(s.text(18, 2, 2), "\xBA");
  EXPECT_EQ(s.text(18, 44, 44), "\xBA");
  // The title has 15 characters, and 13 blanks on each side fill the 41 columns inside the frame.
  EXPECT_EQ(s.text(14, 3, 43), std::string(13, ' ') + "*** Housing ***" + std::string(13, ' '));
  EXPECT_EQ(s.text(16, 4, 11), " 1 Line1");
  EXPECT_EQ(s.text(20, 24, 32), "10 Line10");
  EXPECT_EQ(s.text(23, 3, 43), std::string(41, ' '));
  EXPECT_EQ(s.cell(23, 3).attribute, platform::normal_video);
  EXPECT_EQ(s.cell(23, 45).attribute, platform::reverse_video);  // outside the box, as it was
}
