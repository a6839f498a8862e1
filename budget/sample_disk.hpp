#pragma once
#include <string>

namespace budget {

// A sample data disk: the main program shows it but never saves to it. The
// utility's initialisation and transfer are not bound by this.
inline bool is_sample_disk(const std::string& year_text) { return year_text == "19XX"; }

}  // namespace budget
