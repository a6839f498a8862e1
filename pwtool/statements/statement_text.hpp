#pragma once
#include <string>

namespace pwtool {

// A statement file's bytes as UTF-8 text with "\n" line ends: a byte order
// mark dropped, a legacy `encoding` (empty: UTF-8) converted through iconv.
// Refuses text that is not in the encoding it claims, and a NUL byte, naming
// the file and line.
std::string statement_text_utf8(const std::string& bytes, const std::string& encoding,
                                const std::string& path);

// Lower case for A to Z: for the names a form gives in ASCII (XML roots, QIF
// headers, encodings). Texts of a person's own are compared through
// RulePattern, which folds every letter.
std::string folded_case(const std::string& text);

// Runs of blanks, tabs and line ends ("\r" too) as one blank, none at either end.
std::string collapsed_blanks(const std::string& text);

}  // namespace pwtool
