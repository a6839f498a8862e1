#pragma once
#include "pwtool/disk/disk_hold.hpp"

namespace pwtool {

// A disk a command reads from must be whole: no journal (a save that did not
// finish would show half of itself), every file there and of its size, a
// year of digits and blanks. Otherwise a ToolError naming the first fault.
void require_sound_disk(DiskHold& hold);

// A new data disk goes only where none is: any of its files, or a journal,
// is a ToolError.
void refuse_a_data_disk(DiskHold& hold);

}  // namespace pwtool
