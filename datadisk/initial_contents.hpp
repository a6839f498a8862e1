#pragma once
#include <array>
#include <string>

#include "datadisk/batch.hpp"
#include "datadisk/record_layout.hpp"

namespace datadisk {

// The default names of items 1 to 18 (index 0 unused), each with its
// trailing blank.
extern const std::array<const char*, item_count + 1> default_item_names;

// The default name of sub-account `line` of category `category`.
std::string default_subaccount_name(int category, int line);

// Every record of a fresh data disk for `year_text`, each file exactly its size.
Batch initialisation_batch(const std::string& year_text, int reference);

}  // namespace datadisk
