#pragma once
#include <string>

namespace budget {

// A year as the initialisation takes it: four characters, digits or blanks.
bool is_typed_year_text(const std::string& text);

}  // namespace budget
