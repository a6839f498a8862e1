#pragma once
#include <string>
#include <string_view>

namespace pwtool {

// What an OFX document holds, in its order, whichever syntax it is written
// in. Names are upper case; a value has its entities resolved and its blanks
// collapsed.
class OfxElements {
 public:
  virtual ~OfxElements() = default;
  virtual void open(std::string_view aggregate, int line) = 0;
  virtual void value(std::string_view element, std::string value, int line) = 0;
  virtual void close(std::string_view aggregate, int line) = 0;
};

// Deeper than this an OFX document is refused: its aggregates nest a few levels.
constexpr std::size_t ofx_depth_limit = 32;

// OFX 1.x, SGML whose elements may leave out their end tags, from `text`
// (UTF-8, "\n" line ends) past its header. One pass, never looking back.
// Refuses an aggregate that is not closed where it must be, and a document
// that ends before its closing tags, naming the line.
void read_ofx_sgml(const std::string& text, const std::string& path, OfxElements& out);

// OFX 2.x, XML, through pugixml; refuses a body that is not well-formed.
void read_ofx_xml(const std::string& text, const std::string& path, OfxElements& out);

// The aggregates that always have an end tag, in both syntaxes.
bool ofx_aggregate(std::string_view name);

}  // namespace pwtool
