/*
 * Finds pugixml elements by local name, so that "a:Stmt" and "Stmt" are the same to a caller, and
 * turns byte offsets into line numbers.
 */
#include "pwtool/statements/xml_nodes.hpp"

#include <algorithm>
#include <cstring>

#include "pwtool/statements/statement_text.hpp"

namespace pwtool {

const char* xml_local_name(const pugi::xml_node& n) {
  const char* name = n.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

pugi::xml_node xml_child(const pugi::xml_node& n, const char* name) {
  for (pugi::xml_node c : n.children())
    if (std::strcmp(xml_local_name(c), name) == 0) return c;
  return {};
}

pugi::xml_node xml_at(pugi::xml_node n, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // A missing step ends the walk with an empty node, so callers need test only the result.
    if (!n) return {};
    n = xml_child(n, name);
  }
  return n;
}

std::string xml_text(const pugi::xml_node& n) { return collapsed_blanks(n.text().as_string()); }

int XmlLines::at(std::ptrdiff_t offset) {
  auto until = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
  // An offset before the last one asked starts the count again from the top.
  if (until < counted_) counted_ = 0, line_ = 1;
  for (; counted_ < until && counted_ < text_.size(); ++counted_) line_ += text_[counted_] == '\n';
  return line_;
}

}  // namespace pwtool
