#pragma once
#include <string>

namespace datadisk {

// A UTF-8 text in code page 437 for a record's text field: ASCII as it
// is, the Latin-1 letters and signs that code page 437 holds by their code,
// the others by the nearest ASCII letter or sign, anything else as "?".
// Control characters become blanks.
std::string cp437_from_utf8(const std::string& utf8);

}  // namespace datadisk
