/*
 * Checks the last column of both pages whenever a key is asked for, then passes the request on.
 * Once a fault is recorded the loops stop, so the first one stays.
 */
#include "support/watched_console.hpp"

namespace testing_support {

void WatchedConsole::receive(bool wait) {
  using platform::columns;
  for (int page = 0; page < 2 && fault_.empty(); ++page)
    for (int row = 1; row <= platform::rows && fault_.empty(); ++row)
      if (screen().cell(page, row, columns).ch != ' ')
        fault_ = "column 80 written on page " + std::to_string(page) + ", row " + std::to_string(row) + ":\n" +
                 screen().dump();
  ScriptedConsole::receive(wait);
}

}  // namespace testing_support
