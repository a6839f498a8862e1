#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/screen.hpp"

namespace testing_support {

// A text the screen shows from (row, column), as far as the text reaches.
struct Shown {
  int row;
  int column;
  std::string text;
};

// The visual page against the expected texts, compared as a picture: a
// mismatch prints every row concerned as expected and as shown, the rows
// that differ marked, then the whole screen.
::testing::AssertionResult screen_shows(const platform::Screen& screen,
                                        std::initializer_list<Shown> expected);

}  // namespace testing_support
