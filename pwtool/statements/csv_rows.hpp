#pragma once
#include <string>
#include <vector>

namespace pwtool {

struct CsvRow {
  int line = 0;                     // where the row starts, from 1
  std::vector<std::string> fields;  // none for a blank line
};

// The rows of a text with "\n" line ends whose first line is line
// `first_line` of file `path`: quoted fields may hold the delimiter, quotes
// ("") and line ends; blanks around an unquoted field are dropped. Refuses
// a quote left open and a field too long to be a statement's.
std::vector<CsvRow> csv_rows(const std::string& text, char delimiter, const std::string& path,
                             int first_line);

// The delimiter that a line (outside quotes) uses most of ',', ';' and tab;
// ',' when it holds none.
char guess_delimiter(const std::string& line);

}  // namespace pwtool
