#pragma once
#include "pwtool/disk/named_disk.hpp"

namespace pwtool {

// A disk a command reads from must be whole: no journal (a save that did not
// finish would show half of itself), every file there and of its size, a
// year of digits and blanks. Otherwise a ToolError naming the first fault.
void require_sound_disk(NamedDisk& hold);

// A new data disk goes only where none is: any of its files, or a journal,
// is a ToolError.
void refuse_a_data_disk(NamedDisk& hold);

}  // namespace pwtool
