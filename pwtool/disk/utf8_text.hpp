#pragma once
#include <string>

#include "cp437/trim.hpp"

namespace pwtool {

// Stored texts are code page 437, one byte a character; exports are UTF-8.
// Control bytes, which no typed text holds, become "?" so that a damaged
// record cannot reach a terminal as an escape sequence.
class Utf8Text {
 public:
  std::string operator()(const std::string& stored) const;
};

// How many characters, not bytes, a UTF-8 text holds: one screen column each.
std::size_t characters(const std::string& utf8);
// Filled with blanks to `width` characters.
std::string padded(const std::string& utf8, std::size_t width);

// Without its trailing blanks.
using cp437::trim_right;

}  // namespace pwtool
