#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cp437 {

// The one reading and writing of UTF-8 that every layer uses. Well formed
// means as RFC 3629 has it: the shortest form, no surrogate, nothing past
// U+10FFFF.

// The length of the well-formed sequence that starts at `i`, or 0.
std::size_t utf8_sequence_length(const std::string& text, std::size_t i);

// The code point at `i`, moving past it; a byte that starts no well-formed
// sequence is U+FFFD and moves one byte.
char32_t next_code_point(const std::string& text, std::size_t& i);

bool well_formed_utf8(const std::string& text);

// Where the first byte that starts no well-formed sequence lies, if any.
std::optional<std::size_t> first_malformed(const std::string& text);

std::vector<char32_t> code_points(const std::string& text);

void append_utf8(std::string& out, char32_t c);
std::string utf8_of(char32_t c);

}  // namespace cp437
