/*
 * Splits a text into items at commas and line ends, with quotes protecting separators inside an
 * item. Blanks around unquoted items are dropped.
 */
#include "datadisk/screen_texts.hpp"

namespace datadisk {

namespace {
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string> parse_text_items(const std::string& s) {
  std::vector<std::string> items;
  std::size_t i = 0, n = s.size();
  // A DOS end-of-file mark ends the text.
  if (std::size_t eof = s.find('\x1a'); eof != std::string::npos) n = eof;
  while (i < n) {
    while (i < n && is_blank(s[i])) ++i;
    std::string item;
    if (i < n && s[i] == '"') {
      std::size_t close = s.find('"', i + 1);
      // An unclosed quote runs to the end of the text; i then passes n, so later steps test i < n.
      if (close == std::string::npos || close > n) close = n;
      item = s.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < n && s[i] != ',' && !is_line_end(s[i])) ++i;  // rest up to the separator
    } else {
      std::size_t start = i;
      while (i < n && s[i] != ',' && !is_line_end(s[i])) ++i;
      item = s.substr(start, i - start);
      while (!item.empty() && is_blank(item.back())) item.pop_back();
    }
    items.push_back(item);
    // A final separator adds no empty item: `a,` gives one item, `a,,b` three.
    if (i >= n) break;
    if (s[i] == ',') {
      ++i;
    } else {
      // CR LF is one separator, not two with an empty item between.
      if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
      ++i;
    }
  }
  return items;
}

}  // namespace datadisk
