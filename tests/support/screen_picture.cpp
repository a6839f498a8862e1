/*
 * Gathers the expected texts by row, then returns success or a picture of the mismatch. Each row
 * keeps the span of columns its texts cover and a copy of the shown row with those texts written
 * over it. A text that is empty or runs past the last column fails at once, without a picture.
 */
#include "support/screen_picture.hpp"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

namespace testing_support {

::testing::AssertionResult screen_shows(const platform::Screen& screen,
                                        std::initializer_list<Shown> expected) {
  // Each row concerned, from its first expected column to its last.
  struct Span {
    // Starts inside out, so the first text sets both ends through min and max.
    int from = platform::columns, to = 1;
    std::string want;  // the row as shown, with the expected texts put in
    bool differs = false;
  };
  std::map<int, Span> rows;
  for (const Shown& e : expected) {
    Span& span = rows[e.row];
    // Copied from the screen once per row; later texts go into the same copy.
    if (span.want.empty()) span.want = screen.text(e.row);
    // Columns count from 1: three characters at column 78 end at 80.
    int last = e.column + static_cast<int>(e.text.size()) - 1;
    if (e.text.empty() || last > platform::columns)
      return ::testing::AssertionFailure() << "row " << e.row << ": \"" << e.text << "\" at column "
                                           << e.column << " does not fit the screen";
    span.from = std::min(span.from, e.column);
    span.to = std::max(span.to, last);
    if (screen.text(e.row, e.column, last) != e.text) span.differs = true;
    span.want.replace(static_cast<std::size_t>(e.column - 1), e.text.size(), e.text);
  }
  bool same = true;
  for (const auto& [row, span] : rows) same = same && !span.differs;
  if (same) return ::testing::AssertionSuccess();
  std::ostringstream picture;
  // Rows that match are drawn too, without the mark. Gaps between the texts show the screen's own
  // characters on both sides.
  for (const auto& [row, span] : rows) {
    std::string want = span.want.substr(static_cast<std::size_t>(span.from - 1),
                                        static_cast<std::size_t>(span.to - span.from + 1));
    picture << (span.differs ? '>' : ' ') << std::setw(2) << row << " expected [" << want << "] from column "
            << span.from << "\n"
            << "       shown [" << screen.text(row, span.from, span.to) << "]\n";
  }
  return ::testing::AssertionFailure() << picture.str() << screen.dump();
}

}  // namespace testing_support
