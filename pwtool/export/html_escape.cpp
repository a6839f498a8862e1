/*
 * Copies the text byte by byte and replaces the five characters with meaning in HTML. Bytes of
 * multi-byte UTF-8 characters match no case and pass through unchanged.
 */
#include "pwtool/export/html_escape.hpp"

namespace pwtool {

std::string html_escaped(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace pwtool
