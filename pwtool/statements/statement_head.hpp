#pragma once
#include <string>

namespace pwtool {

// What a statement's content says of its form, from its own structure: an
// XML or SGML document's prolog and first elements, an OFX 1 header, a QIF
// header. Names are case-folded, namespaces as written.
struct StatementHead {
  bool markup = false;               // the text (past a byte order mark and blanks) starts with "<"
  bool ofx_header = false;           // OFX 1's "OFXHEADER:" header, or OFX 2's <?OFX ...?>
  std::string root, root_namespace;  // the first element, without its prefix
  std::string first_child;           // the element after it, if any
  std::string qif_header;            // the first line that begins with "!"
};

StatementHead statement_head(const std::string& bytes);

}  // namespace pwtool
