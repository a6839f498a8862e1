// The XML of OFX 2.x: every element closed, so pugixml reads it and its
// elements are told in document order.
#include <cctype>
#include <pugixml.hpp>
#include <vector>

#include "pwtool/statements/input_file.hpp"
#include "pwtool/statements/ofx_elements.hpp"
#include "pwtool/statements/statement_text.hpp"
#include "pwtool/statements/xml_nodes.hpp"

namespace pwtool {

namespace {

std::string upper(const char* name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool holds_elements(const pugi::xml_node& n) {
  for (pugi::xml_node c : n.children())
    if (c.type() == pugi::node_element) return true;
  return false;
}

}  // namespace

void read_ofx_xml(const std::string& text, const std::string& path, OfxElements& out) {
  pugi::xml_document doc;
  XmlLines lines(text);
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    refuse_at(path, lines.at(parsed.offset), std::string("not well-formed XML: ") + parsed.description());
  // Walked without recursion, so that depth costs no stack; each element
  // once, in document order.
  std::vector<std::pair<std::string, int>> open;  // the aggregates around, and their lines
  for (pugi::xml_node n = doc.first_child(); n;) {
    if (n.type() == pugi::node_element) {
      int line = lines.at(n.offset_debug());
      std::string name = upper(xml_local_name(n));
      if (holds_elements(n)) {
        if (open.size() >= ofx_depth_limit)
          refuse_at(path, line,
                    "elements nested deeper than " + std::to_string(ofx_depth_limit) + ": is this OFX?");
        out.open(name, line);
        open.emplace_back(std::move(name), line);
        n = n.first_child();
        continue;
      }
      out.value(name, collapsed_blanks(n.text().as_string()), line);
    }
    while (!n.next_sibling() && !open.empty()) {
      n = n.parent();
      out.close(open.back().first, open.back().second);
      open.pop_back();
    }
    n = n.next_sibling();
  }
}

}  // namespace pwtool
