#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pwtool {

struct CsvRow {
  int line = 0;                     // where the row starts, from 1
  std::vector<std::string> fields;  // none for a blank line
};

// The rows of a text with "\n" line ends whose first line is line
// `first_line` of file `path`: quoted fields may hold the delimiter, quotes
// ("") and line ends; blanks around an unquoted field are dropped. Refuses
// a quote left open and a field too long to be a statement's. Each row goes
// to `each` as it is read, so no more than one row is held at a time.
void csv_rows(std::string_view text, char delimiter, const std::string& path, int first_line,
              const std::function<void(CsvRow&)>& each);

// The delimiter that a line (outside quotes) uses most of ',', ';' and tab;
// ',' when it holds none.
char guess_delimiter(const std::string& line);

}  // namespace pwtool
