/*
 * Checks that an overlay shows a blank, framed page 1 while it lives and gives page 0 back
 * unchanged when its scope ends, whether normally or by an exception.
 */
#include "pwmain/shell/overlay.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "pwmain/shell/screen_ops.hpp"
#include "support/main_test_context.hpp"

using namespace shell;

TEST(Overlay, ShowsAFreshFrameAndLeavesTheHiddenScreenCellForCell) {
  TestContext t;
  platform::Screen& s = t.console.screen();
  reset_screen(t.ctx);
  write_at(t.ctx, 5, 7, false, " 1 Income");
  show_highlighted(t.ctx, " 2 Housing", 6, 7);
  // An empty text still places the cursor, so the comparison at the end has a visible cursor at a
  // known place.
  write_at(t.ctx, 23, 40, true, "");
  const platform::Page before = s.page(0);
  const platform::Cursor cursor = s.cursor(0);
  {
    Overlay overlay(t.ctx);
    EXPECT_EQ(s.visual_page(), 1);
    EXPECT_EQ(s.text(5, 2, 78), std::string(77, ' '));
    EXPECT_EQ(s.text(1, 29, 42), "THE  PENNYWORT");
    // Uses the cells of the income line on purpose: a write that reached page 0 would break the
    // comparison below.
    show_highlighted(t.ctx, "drawn on the overlay", 5, 7);
    EXPECT_THROW(Overlay nested(t.ctx), std::logic_error);
  }
  EXPECT_EQ(s.visual_page(), 0);
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.page(0), before);
  EXPECT_EQ(s.cursor(0), cursor);
}

TEST(Overlay, AnErrorOnTheOverlayStillShowsPageZero) {
  TestContext t;
  try {
    Overlay overlay(t.ctx);
    throw std::runtime_error("disk error");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(t.console.screen().visual_page(), 0);
  EXPECT_EQ(t.console.screen().active_page(), 0);
  Overlay again(t.ctx);  // not left open
  EXPECT_EQ(t.console.screen().visual_page(), 1);
}
