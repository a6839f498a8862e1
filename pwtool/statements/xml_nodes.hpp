#pragma once
// Reading an XML document by its elements' local names, whatever prefix
// their namespace has.
#include <initializer_list>
#include <pugixml.hpp>
#include <string>

namespace pwtool {

// An element's name without its namespace prefix.
const char* xml_local_name(const pugi::xml_node& n);

// The first child of that local name; an empty node when there is none.
pugi::xml_node xml_child(const pugi::xml_node& n, const char* name);

// The element at the end of a path of names, such as {"BookgDt", "Dt"}.
pugi::xml_node xml_at(pugi::xml_node n, std::initializer_list<const char*> names);

// An element's text, blanks collapsed.
std::string xml_text(const pugi::xml_node& n);

// Line numbers from byte offsets, counted forward from the last one asked,
// so that offsets asked in document order cost one pass.
class XmlLines {
 public:
  explicit XmlLines(const std::string& text) : text_(text) {}
  int at(std::ptrdiff_t offset);

 private:
  const std::string& text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

}  // namespace pwtool
