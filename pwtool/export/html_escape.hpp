#pragma once
#include <string>

namespace pwtool {

// UTF-8 text as HTML character data or a quoted attribute value: a name such
// as "<b>" shows as typed and never becomes markup.
std::string html_escaped(const std::string& utf8);

}  // namespace pwtool
