#pragma once
#include <string>

namespace pwtool {

// A statement file's bytes as UTF-8 text with "\n" line ends: a byte order
// mark dropped, a legacy `encoding` (empty: UTF-8) converted through iconv.
// Refuses text that is not in the encoding it claims, and a NUL byte, naming
// the file and line.
std::string statement_text_utf8(const std::string& bytes, const std::string& encoding,
                                const std::string& path);

// Lower case for A to Z and the Latin-1 capitals, in UTF-8 text, so that
// header names ignore case.
std::string folded_case(const std::string& text);

// Runs of blanks, tabs and line ends ("\r" too) as one blank, none at either end.
std::string collapsed_blanks(const std::string& text);

}  // namespace pwtool
