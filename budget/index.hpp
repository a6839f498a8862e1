#pragma once
#include <cstddef>

namespace budget {

// An item, category, month or line number (from 1) as an index of the arrays
// that keep slot 0 unused.
constexpr std::size_t at(int number) { return static_cast<std::size_t>(number); }

}  // namespace budget
